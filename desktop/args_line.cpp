/*
 * Writes a run's screen size and settings as a script's "# args:" line, and reads such a line back
 * to tell which of them another run lacks. argsLineFor builds the line from settingText and
 * shellQuoted. missingArgs takes it apart with shellWords, hands the words to parseCommandLine,
 * the parser for real arguments, and compares the result with the run. The writing and reading
 * halves have to agree on quoting and on the KEY=TYPE:VALUE form, so a change to one needs the
 * matching change in the other.
 */
#include "desktop/args_line.h"

#include <algorithm>
#include <type_traits>

#include "desktop/command_line.h"

namespace desktop {

namespace {

// The carriage return counts as a blank so that a line ending in CRLF does not leave it stuck to
// the last word.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isPlain(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-_=:./,+@%").find(c) != std::string_view::npos;
}

// The cast drops any fraction; sizes read by --size are whole numbers already, so 1920 by 1280
// gives "1920x1280".
std::string sizeText(engine::Size size) {
    return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
}

}  // namespace

std::string settingText(const StoreSetting& setting) {
    return std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>) {
                return setting.key + "=bool:" + (value ? "true" : "false");
            } else if constexpr (std::is_same_v<T, int>) {
                return setting.key + "=int:" + std::to_string(value);
            } else {
                return setting.key + "=string:" + value;
            }
        },
        setting.value);
}

// An empty word becomes '' because bare it would vanish from the line. A single quote cannot stand
// inside single quotes, so each one closes them, adds an escaped quote and opens them again: it's
// becomes 'it'\''s'.
std::string shellQuoted(std::string_view word) {
    if (!word.empty() && std::all_of(word.begin(), word.end(), isPlain)) return std::string(word);
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::optional<std::vector<std::string>> shellWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    // Kept apart from word being empty, so that '' still yields an empty word.
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (isBlank(c)) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\'') {
            const auto close = line.find('\'', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            // Text is appended, not pushed, so touching pieces join: 'it'\''s' is read as it, then
            // a quote, then s, and gives one word.
            word += line.substr(i + 1, close - i - 1);
            i = close;
        } else if (c == '"') {
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                // Inside double quotes a backslash escapes just these four characters; before any
                // other it stays in the word as itself.
                if (line[i] == '\\' && i + 1 < line.size() &&
                    std::string_view("\"\\$`").find(line[i + 1]) != std::string_view::npos)
                    ++i;
                word += line[i];
            }
            if (i >= line.size()) return std::nullopt;
        } else if (c == '\\' && i + 1 < line.size()) {
            word += line[++i];
        } else {
            word += c;
        }
    }
    // The last word has no blank after it to push it.
    if (inWord) words.push_back(std::move(word));
    return words;
}

std::string argsLineFor(const ProgramOptions& options) {
    std::string line = std::string(kArgsPrefix) + " --size " + sizeText(options.frameSize);
    for (const auto& setting : options.settings) line += " --set " + shellQuoted(settingText(setting));
    return line;
}

std::string missingArgs(std::string_view scriptText, const ProgramOptions& run) {
    if (scriptText.substr(0, 3) == "\xEF\xBB\xBF") scriptText.remove_prefix(3);
    if (scriptText.substr(0, kArgsPrefix.size()) != kArgsPrefix) return "";
    // Without a newline, find gives npos and the length is still huge, so substr takes the rest of
    // the text.
    const auto words =
        shellWords(scriptText.substr(kArgsPrefix.size(), scriptText.find('\n') - kArgsPrefix.size()));
    if (!words) return "";
    const auto parsed = parseCommandLine(*words, ProgramOptions{});
    const auto* asked = std::get_if<ProgramOptions>(&parsed);
    if (!asked) return "";
    std::string missing;
    const auto add = [&](const std::string& option, const std::string& value) {
        missing += (missing.empty() ? "" : " ") + option + " " + shellQuoted(value);
    };
    // Parsing fills in the default size when the line names none, so the words themselves are
    // checked; otherwise a silent line would seem to ask for 960x640.
    const bool asksForSize = std::any_of(
        words->begin(), words->end(), [](const std::string& word) { return word.rfind("--size", 0) == 0; });
    if (asksForSize && asked->frameSize != run.frameSize) add("--size", sizeText(asked->frameSize));
    for (const auto& setting : asked->settings) {
        const bool given = std::any_of(run.settings.begin(), run.settings.end(), [&](const StoreSetting& s) {
            // The same key with another value counts as missing.
            return s.key == setting.key && s.value == setting.value;
        });
        if (!given) add("--set", settingText(setting));
    }
    return missing;
}

}  // namespace desktop
