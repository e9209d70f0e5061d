/*
 * Builds a folder path from the prefix, process id and current test name, then empties and
 * recreates it. It must be called while a test is running, since current_test_info() is null
 * otherwise.
 */
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace testsupport {

std::filesystem::path freshScratchFolder(std::string_view prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(prefix) + "-" + std::to_string(::getpid()) + "-" +
                       info->test_suite_name() + "-" + info->name();
    for (char& c : name) {
        if (c == '/') c = '-';
    }
    const auto folder = std::filesystem::temp_directory_path() / name;
    // Clears what an earlier process with the same id may have left.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace testsupport
