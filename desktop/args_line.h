#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct ProgramOptions;

// A script's first line, "# args: ...", holds the options its replay needs
// in the shell's own quoting, so it can be pasted onto a command line and
// any --set string comes back as it went in.
inline constexpr std::string_view kArgsPrefix = "# args:";

// The word as the shell reads it back: bare when it is safe, else in
// single quotes.
std::string shellQuoted(std::string_view word);
// The words of a shell command line: blanks split, quotes and backslashes
// group; nothing when a quote is left open.
std::optional<std::vector<std::string>> shellWords(std::string_view line);

// "# args: --size WxH --set ..." for the options of a recorded run.
std::string argsLineFor(const ProgramOptions& options);
// The options a script's first line asks for that the run lacks, as
// "--set Unlock3=bool:true"; empty when it asks for nothing more.
std::string missingArgs(std::string_view scriptText, const ProgramOptions& run);

// KEY=TYPE:VALUE, as --set takes it.
struct StoreSetting;
std::string settingText(const StoreSetting& setting);

}  // namespace desktop
