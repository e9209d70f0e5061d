#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace desktop {

// The whole pocket-clinic program: arguments (without the program's name)
// in, exit status out (0 success, 2 bad argument or script, 1 any other
// failure). The readable log and a trace sent to "-" go to out.
int runProgram(const std::vector<std::string>& args, const std::string& defaultResources, std::FILE* out,
               std::FILE* err);

}  // namespace desktop
