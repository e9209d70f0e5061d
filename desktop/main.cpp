#include <cstdio>
#include <string>
#include <vector>

#include "desktop/program.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return desktop::runProgram(args, POCKET_DEFAULT_RESOURCES, stdout, stderr);
}
