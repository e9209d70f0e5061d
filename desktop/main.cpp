#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "desktop/program.h"

namespace {

// Decoded pictures, the files they come from and a photo's pixels are a few
// megabytes each, and a session makes and frees hundreds of them. Left to
// its defaults, glibc maps each anew, faults in every page and unmaps it
// when freed, which costs the other threads' processors a TLB flush each
// time; kept in the heap once freed, the next picture reuses those pages.
// What the pixel cache holds bounds how much that keeps.
constexpr int kLargestHeapBlock = 32 << 20;  // glibc's most for a heap block
constexpr int kKeptFreeBytes = 256 << 20;

void keepFreedPicturesInTheHeap() {
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
}

}  // namespace

int main(int argc, char** argv) {
    keepFreedPicturesInTheHeap();
    const std::vector<std::string> args(argv + 1, argv + argc);
    return desktop::runProgram(args, POCKET_DEFAULT_RESOURCES, stdout, stderr);
}
