#pragma once

#include <filesystem>
#include <string_view>

namespace testsupport {

// An empty folder of the running test's own in the temporary folder:
// prefix, process and test name, with the '/' of parameterised names
// flattened so that removing the folder leaves nothing behind.
std::filesystem::path freshScratchFolder(std::string_view prefix);

}  // namespace testsupport
