/*
 * Learns what the game looks up by playing scripts through the engine, then asks the engine
 * whether a folder can supply it. In the first half a Gatherer listens to the lookups and the
 * trace of each run and files the lookups by screen. In the second half FolderCheck points the
 * director at the folder, loads what was looked up and turns the engine's log lines into problems.
 * Both halves reset the one shared director, so they must run one after the other, gathering
 * first, because the check needs its lookups and search paths.
 */
#include "desktop/resource_check.h"

#include <SDL.h>
#include <jansson.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "desktop/args_line.h"
#include "desktop/command_line.h"
#include "desktop/game_host.h"
#include "desktop/script.h"
#include "desktop/script_runner.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/base/json_handle.h"
#include "engine/director/director.h"
#include "engine/editor/scene_file.h"
#include "engine/editor/scene_file_cache.h"
#include "engine/platform/file_system.h"
#include "engine/platform/quiet_standard_error.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"

namespace desktop {

namespace {

namespace fs = std::filesystem;
using Kind = engine::Lookup::Kind;

// A script line carrying this text is played again with other numbers at the end of its node's
// path.
constexpr std::string_view kEachChoice = "# each choice";
// The highest number tried, so that the replays end even if no run reports a missing node.
constexpr int kMostChoices = 64;

// Ties references, not copies: good for comparing two lookups on the spot, but not for keeping.
// FolderCheck builds its stored keys with make_tuple for that reason.
auto keyOf(const engine::Lookup& l) {
    return std::tie(l.kind, l.file, l.path, l.name, l.first, l.last);
}

// Jansson gives null for a null object, an absent member or a value that is not a string, so the
// one test covers them all, a line that did not parse included.
std::string textOf(const json_t* object, const char* member) {
    const char* text = json_string_value(json_object_get(object, member));
    return text ? text : "";
}

// The text of a trace line that is the engine's log; empty for others.
std::string textOfLogLine(const std::string& line) {
    // A plain text search first, so that only log lines are parsed as JSON. It counts on the trace
    // writing no space after the colon.
    if (line.find(R"("ev":"log")") == std::string::npos) return "";
    const engine::JsonPtr event(json_loads(line.c_str(), 0, nullptr));
    return textOf(event.get(), "text");
}

// A folder for the settings and photos of the gathering runs, gone after.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp writes the final name over the X's, which is why the pattern is a string that
        // can be changed. If it fails, path_ stays empty and the destructor removes nothing.
        std::string pattern = (fs::temp_directory_path() / "pocket-check-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        // Taking the error code keeps remove_all from throwing out of the destructor over a file
        // it cannot remove.
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Groups the lookups of the runs by screen. A new scene's lookups come
// before its name, which the trace gives as the scene comes in, so they
// wait for it.
class Gatherer {
public:
    void lookedUp(const engine::Lookup& lookup) {
        // A Screen lookup is a signal and is not stored. From here until the next scene line in
        // the trace, lookups belong to a screen whose name is not known yet.
        if (lookup.kind == Kind::Screen) {
            waiting_ = true;
            return;
        }
        addOnce(waiting_ ? pending_ : screen(current_), lookup);
    }

    void traced(const std::string& line) {
        if (line.find(R"("ev":"scene")") == std::string::npos) return;
        const engine::JsonPtr event(json_loads(line.c_str(), 0, nullptr));
        current_ = textOf(event.get(), "name");
        // Called for its side effect: a screen that looks nothing up still gets an entry and is
        // counted in the report.
        screen(current_);
        // The exchange empties pending_ as it hands the lookups over, so the next scene starts
        // with none.
        for (const auto& lookup : std::exchange(pending_, {})) addOnce(screen(current_), lookup);
        waiting_ = false;
    }

    // Clears what belongs to one run only. The screens stay, so the lookups of all the runs add
    // up. Lookups made before the first scene are filed under "start-up", and those still waiting
    // when a run ended are dropped.
    void startRun() {
        current_ = "start-up";
        waiting_ = false;
        pending_.clear();
    }

    const std::vector<ScreenLookups>& screens() const { return screens_; }

private:
    static void addOnce(std::vector<engine::Lookup>& lookups, const engine::Lookup& lookup) {
        const auto same = [&](const engine::Lookup& l) { return keyOf(l) == keyOf(lookup); };
        if (std::none_of(lookups.begin(), lookups.end(), same)) lookups.push_back(lookup);
    }

    // Finds the screen's list or adds an empty one, which keeps the screens in the order they were
    // first met. The reference holds only until another screen is added, as that can move the
    // vector's contents.
    std::vector<engine::Lookup>& screen(const std::string& name) {
        const auto found = std::find_if(screens_.begin(), screens_.end(),
                                        [&](const ScreenLookups& s) { return s.screen == name; });
        if (found != screens_.end()) return found->lookups;
        screens_.push_back({name, {}});
        return screens_.back().lookups;
    }

    std::vector<ScreenLookups> screens_;
    std::vector<engine::Lookup> pending_;
    std::string current_;
    bool waiting_ = false;
};

// One script to play. The name goes to the parser and the runner, which put it in their messages;
// the options supply the screen size and the settings to store.
struct Playthrough {
    std::string name;
    std::string text;
    ProgramOptions options;
};

// How one run ended: empty when it got to the end, else the runner's words.
std::string play(const Playthrough& playthrough, const std::string& resources, Gatherer& gatherer,
                 std::vector<std::string>& searchPaths) {
    const auto parsed = parseScript(playthrough.text, playthrough.name);
    if (const auto* error = std::get_if<ScriptError>(&parsed)) return error->message;
    // A new folder for each run, so nothing saved by one run is there for the next to find.
    const ScratchFolder writable;
    engine::EngineConfig config;
    config.resourceRoot = resources;
    config.writableFolder = writable.path().string();
    config.traceSink = [&gatherer](const std::string& line) { gatherer.traced(line); };
    engine::Director::reset(std::move(config));
    gatherer.startRun();
    std::string ending;
    {
        // Recording starts before the host does, so that the lookups of the launch are caught too.
        const engine::LookupRecording recording(
            [&gatherer](const engine::Lookup& lookup) { gatherer.lookedUp(lookup); });
        GameHost host(HostOptions{playthrough.options.frameSize, playthrough.options.settings, {}, {}});
        if (!host.start()) {
            ending = playthrough.name + ": the game did not start";
        } else {
            const auto end = ScriptRunner(std::get<Script>(parsed), playthrough.name, host).runToEnd();
            // Only these two outcomes count as stopping early; any other leaves the ending empty.
            if (end.what == ScriptRunner::Next::What::BadScript ||
                end.what == ScriptRunner::Next::What::Failed)
                ending = end.error;
        }
        // Read before the reset below drops the director that holds them. Each run that gets this
        // far overwrites the paths of the one before.
        searchPaths = engine::Director::get().files().searchPaths();
    }
    // Done after the host is gone, as the host works on this director. It also lets go of the
    // trace sink, which refers to the caller's gatherer.
    engine::Director::reset();
    return ending;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Goes on while start equals the size, so a final line break yields a last empty line:
    // "a\nb\n" gives "a", "b" and "". That way joined gives back the same text, and line numbers
    // stay right.
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}

// A line marked to be played with every choice: where in the line its
// node's number stands, so each variant writes another number there.
struct ChoiceLine {
    std::size_t line = 0;  // 0-based
    std::size_t numberAt = 0, numberLength = 0;
    int played = 0;
};

std::vector<ChoiceLine> choiceLines(const std::vector<std::string>& lines) {
    std::vector<ChoiceLine> found;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const auto mark = line.find(kEachChoice);
        if (mark == std::string::npos) continue;
        // The node's path is the second word: its last digits are the choice.
        const auto command = line.find_first_not_of(" \t");
        const auto pathStart = line.find_first_not_of(" \t", line.find_first_of(" \t", command));
        // The path also ends at a "#" written straight after it, and never runs into the mark. A
        // line whose second word would start at or after that end has no path and is skipped.
        const auto pathEnd = std::min(line.find_first_of(" \t#", pathStart), mark);
        if (pathStart == std::string::npos || pathStart >= pathEnd) continue;
        std::size_t digits = pathEnd;
        while (digits > pathStart && std::isdigit(static_cast<unsigned char>(line[digits - 1]))) --digits;
        // A path that does not end in a digit offers no choice. More than two digits are not taken
        // for one either, which also keeps stoi within range.
        if (digits == pathEnd || pathEnd - digits > 2) continue;
        // For "tapnode item3 # each choice" the path is item3, the number stands at 12 with length
        // 1, and the choice already played is 3.
        found.push_back({i, digits, pathEnd - digits, std::stoi(line.substr(digits, pathEnd - digits))});
    }
    return found;
}

std::optional<Playthrough> readPlaythrough(const fs::path& path, std::string& problem) {
    const auto text = engine::readWholeFile(path.string());
    if (!text) {
        problem = path.string() + ": cannot be read";
        return std::nullopt;
    }
    Playthrough playthrough{path.filename().string(), *text, {}};
    // Only a prefix at the very start of the text counts. The rest of that line is split as a
    // shell would and parsed like a command line; if either step fails, the default options or
    // those of an empty command line stand, and no problem is reported.
    if (text->rfind(kArgsPrefix, 0) == 0) {
        const auto words =
            shellWords(text->substr(kArgsPrefix.size(), text->find('\n') - kArgsPrefix.size()));
        auto parsed = parseCommandLine(words.value_or(std::vector<std::string>{}), ProgramOptions{});
        if (auto* options = std::get_if<ProgramOptions>(&parsed)) playthrough.options = std::move(*options);
    }
    return playthrough;
}

// The picture a failed load named, why, from the engine's log line about
// it: `cannot decode the picture "a.png": not a PNG file` says "not a PNG file".
std::string why(const std::vector<std::string>& logged, const std::string& name) {
    // The last line logged is the one used. If it does not name the file, or says nothing after
    // the name, the whole line is returned, so the report is not left without a reason.
    if (logged.empty()) return "cannot be used";
    const std::string& line = logged.back();
    const auto at = line.find(name);
    if (at == std::string::npos) return line;
    std::string rest = line.substr(at + name.size());
    // Drops the closing quote, colon and spaces after the name. If nothing else follows, the
    // search gives npos and the whole rest is erased.
    rest.erase(0, rest.find_first_not_of("\": "));
    if (rest.rfind("is ", 0) == 0) rest.erase(0, 3);
    return rest.empty() ? line : rest;
}

// Opens sounds as the game's mixer would, on a device that plays nowhere.
class SoundProbe {
public:
    SoundProbe() {
        const char* driver = SDL_GetHint(SDL_HINT_AUDIODRIVER);
        // Copied, because the pointer belongs to SDL and may not outlive the change of the hint
        // below.
        const std::string before = driver ? driver : "";
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        mixer_ = engine::SdlMixerBackend::open();
        // The dummy driver is wanted only while this mixer opens; the earlier hint is put back for
        // whatever opens audio later.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, before.empty() ? nullptr : before.c_str());
    }

    // Empty when it opens (or no mixer is there to ask); else why not.
    std::string problem(const std::string& path, bool music) const {
        return mixer_ ? mixer_->decodeProblem(path, music) : "";
    }

private:
    std::unique_ptr<engine::SdlMixerBackend> mixer_;
};

// Checks lookups against one folder through the engine itself, so that a
// file counts as usable exactly when the game could use it.
class FolderCheck {
public:
    FolderCheck(const std::string& folder, const std::vector<std::string>& searchPaths) {
        engine::EngineConfig config;
        config.resourceRoot = folder;
        config.writableFolder = scratch_.path().string();
        // The engine tells why a load failed only in its log, so the texts are collected here.
        // Each check clears logged_ first and then reads what its own load added. The sink holds
        // this object's address, so the object must not be copied or moved.
        config.traceSink = [this](const std::string& line) {
            if (auto text = textOfLogLine(line); !text.empty()) logged_.push_back(std::move(text));
        };
        engine::Director::reset(std::move(config));
        for (const auto& path : searchPaths) engine::Director::get().files().addSearchPath(path);
    }
    // Runs before the members are destroyed, so the director and its sink are gone while logged_
    // and the scratch folder still exist.
    ~FolderCheck() { engine::Director::reset(); }
    FolderCheck(const FolderCheck&) = delete;
    FolderCheck& operator=(const FolderCheck&) = delete;

    // What is wrong with what the lookup asked for; empty when nothing is.
    const std::vector<std::string>& problems(const engine::Lookup& lookup) {
        const auto key =
            std::make_tuple(lookup.kind, lookup.file, lookup.path, lookup.name, lookup.first, lookup.last);
        auto known = answers_.find(key);
        if (known == answers_.end()) known = answers_.emplace(key, answer(lookup)).first;
        return known->second;
    }

private:
    using Problems = std::vector<std::string>;

    Problems answer(const engine::Lookup& lookup) {
        switch (lookup.kind) {
            case Kind::Picture:
                return picture(lookup.file);
            case Kind::SceneFile:
                return sceneFile(lookup.file);
            case Kind::Child:
                return child(lookup);
            case Kind::Animation:
                return animation(lookup);
            case Kind::Frames:
                return frames(lookup);
            case Kind::ParticleFile:
                return particleFile(lookup.file);
            case Kind::Sound:
            case Kind::Music:
                return sound(lookup.file, lookup.kind == Kind::Music);
            // The Gatherer does not store these, so there is nothing to check.
            case Kind::Screen:
                break;
        }
        return {};
    }

    std::optional<std::string> resolved(const std::string& name) const {
        return engine::Director::get().files().resolve(name);
    }

    // Tells a file that is not there from one that is there but does not load; only the second has
    // a log line to explain it.
    Problems picture(const std::string& name) {
        if (!resolved(name)) return {name + ": missing"};
        logged_.clear();
        if (engine::Director::get().textures().get(name)) return {};
        return {name + ": " + why(logged_, name)};
    }

    Problems sceneFile(const std::string& name) {
        if (!resolved(name)) return {name + ": missing"};
        const Tree& tree = treeOf(name);
        Problems found;
        for (const auto& line : tree.complaints) found.push_back(name + ": " + why({line}, name));
        // A file with no tree is reported with its complaints, or with a general line if it had
        // none. Returning here also keeps the timeline below from being read for such a file.
        if (!tree.root) return found.empty() ? Problems{name + ": cannot be used"} : found;
        for (const auto& track : tree.timeline->tracks) {
            if (track.property != engine::TimelineData::Property::Picture) continue;
            for (const auto& key : track.keys) {
                if (key.picture.empty()) continue;
                // Pictures that timeline keys switch to are loaded here as well, and the frame is
                // added so that the key can be found.
                for (const auto& problem : picture(key.picture))
                    found.push_back(problem + " (frame " + std::to_string(key.frame) + " of " + name + ")");
            }
        }
        return found;
    }

    Problems child(const engine::Lookup& lookup) {
        const Tree& tree = treeOf(lookup.file);
        if (!tree.root) return {};  // the file's own lookup says why
        const engine::Node* node = tree.root.get();
        std::string path;
        const std::string whole = lookup.path.empty() ? lookup.name : lookup.path + "/" + lookup.name;
        // Walks down one name at a time and stops at the first that is missing, while path holds
        // the names tried so far. For "a/b/c" with no b under a, the report says there is no child
        // "a/b", not "a/b/c".
        for (std::string_view left = whole; node && !left.empty();) {
            const auto slash = left.find('/');
            const std::string_view name = left.substr(0, slash);
            path += (path.empty() ? "" : "/") + std::string(name);
            const engine::UnrecordedLookups checking;
            node = node->childByName(name);
            left = slash == std::string_view::npos ? std::string_view{} : left.substr(slash + 1);
        }
        if (node) return {};
        return {lookup.file + " has no child \"" + path + "\""};
    }

    Problems animation(const engine::Lookup& lookup) {
        const Tree& tree = treeOf(lookup.file);
        if (!tree.root) return {};
        const auto& animations = tree.timeline->animations;
        if (std::any_of(animations.begin(), animations.end(),
                        [&](const engine::TimelineData::Animation& a) { return a.name == lookup.name; }))
            return {};
        return {lookup.file + " has no animation \"" + lookup.name + "\""};
    }

    Problems frames(const engine::Lookup& lookup) {
        const Tree& tree = treeOf(lookup.file);
        if (!tree.root) return {};
        // The timeline reaches as far as its length, an animation or a key goes.
        const auto& timeline = *tree.timeline;
        // With length 60, an animation ending at 80 and a last key at 75, the extent is 80: frames
        // 70 to 80 pass and frame 81 is reported. Taking the last key of a track as its furthest
        // relies on keys being in frame order.
        int extent = timeline.length;
        for (const auto& a : timeline.animations) extent = std::max(extent, a.last);
        for (const auto& track : timeline.tracks)
            if (!track.keys.empty()) extent = std::max(extent, track.keys.back().frame);
        if (lookup.first >= 0 && lookup.last <= extent) return {};
        const std::string asked = lookup.first == lookup.last ? "frame " + std::to_string(lookup.first)
                                                              : "frames " + std::to_string(lookup.first) +
                                                                    " to " + std::to_string(lookup.last);
        return {lookup.file + " has no " + asked + " (its timeline ends at frame " + std::to_string(extent) +
                ")"};
    }

    Problems particleFile(const std::string& name) {
        if (!resolved(name)) return {name + ": missing"};
        logged_.clear();
        // The particle system is made only for what it logs and is dropped at once; no log lines
        // means no problem.
        engine::ParticleSystem::create(name);
        Problems found;
        for (const auto& line : logged_) found.push_back(name + ": " + why({line}, name));
        return found;
    }

    Problems sound(const std::string& name, bool music) {
        const auto path = resolved(name);
        if (!path) return {name + ": missing"};
        const std::string problem = sounds_.problem(*path, music);
        if (problem.empty()) return {};
        return {name + ": does not open as a sound (" + problem + ")"};
    }

    static void addOnce(std::vector<std::string>& lines, const std::string& line) {
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    }

    // What loading one scene file gave. A null root means that it could not be built, and the
    // checks that need the tree then stop early.
    struct Tree {
        std::shared_ptr<engine::Node> root;
        std::shared_ptr<const engine::TimelineData> timeline;
        std::vector<std::string> complaints;
    };

    // Loads a file once and keeps the result, failures included, as many lookups can ask about the
    // same file. The complaints are copied out of logged_ here, because the next picture or
    // particle check clears it.
    const Tree& treeOf(const std::string& file) {
        auto known = trees_.find(file);
        if (known != trees_.end()) return known->second;
        logged_.clear();
        Tree tree;
        tree.root = engine::loadSceneFile(file);
        auto& cache = engine::SceneFileCache::instance();
        const auto parsed = cache.timeline(cache.load(file), file);
        tree.timeline = parsed.data;
        // The tree and the timeline read the same file: a complaint about it comes twice.
        for (const auto& line : logged_) addOnce(tree.complaints, line);
        for (const auto& line : parsed.problems) addOnce(tree.complaints, line);
        return trees_.emplace(file, std::move(tree)).first->second;
    }

    // The engine's log lines about the folder are what the report words anew.
    engine::QuietStandardError quiet_;
    ScratchFolder scratch_;
    SoundProbe sounds_;
    std::vector<std::string> logged_;
    std::map<std::string, Tree> trees_;
    std::map<std::tuple<Kind, std::string, std::string, std::string, int, int>, Problems> answers_;
};

// Problems are counted for each screen, so one missing picture used on two screens gives two lines
// and counts as 2. Runs that stopped early rule out the "is complete" line even when no problem
// was found.
void writeText(const std::vector<ResourceProblem>& problems, const GatheredLookups& gathered,
               const std::string& folder, std::FILE* out) {
    std::size_t lookups = 0;
    for (const auto& screen : gathered.screens) lookups += screen.lookups.size();
    std::set<std::string> screensWithProblems;
    for (const auto& problem : problems) {
        std::fprintf(out, "%s: %s\n", problem.screen.c_str(), problem.text.c_str());
        screensWithProblems.insert(problem.screen);
    }
    for (const auto& stop : gathered.stops) std::fprintf(out, "not gathered to the end: %s\n", stop.c_str());
    if (problems.empty() && gathered.stops.empty()) {
        std::fprintf(out, "%s is complete: all %zu lookups of %zu screens and levels found and usable\n",
                     folder.c_str(), lookups, gathered.screens.size());
    } else {
        std::fprintf(
            out, "%zu missing or broken in %zu of %zu screens and levels (%zu lookups checked in %s)\n",
            problems.size(), screensWithProblems.size(), gathered.screens.size(), lookups, folder.c_str());
    }
}

void writeJson(const std::vector<ResourceProblem>& problems, const GatheredLookups& gathered,
               const std::string& folder, std::FILE* out) {
    // The arrays are handed over to the report by the "o" in the pack format, so only the report
    // has to be released.
    json_t* screens = json_array();
    std::size_t lookups = 0;
    for (const auto& screen : gathered.screens) {
        json_t* found = json_array();
        for (const auto& problem : problems)
            if (problem.screen == screen.screen)
                json_array_append_new(found, json_string(problem.text.c_str()));
        // The "I" format reads a json_int_t from the variable arguments, where nothing converts a
        // size_t, hence the casts here and below.
        json_array_append_new(screens,
                              json_pack("{s:s,s:I,s:o}", "screen", screen.screen.c_str(), "lookups",
                                        static_cast<json_int_t>(screen.lookups.size()), "problems", found));
        lookups += screen.lookups.size();
    }
    json_t* stops = json_array();
    for (const auto& stop : gathered.stops) json_array_append_new(stops, json_string(stop.c_str()));
    const engine::JsonPtr report(json_pack(
        "{s:s,s:b,s:I,s:I,s:o,s:o}", "folder", folder.c_str(), "complete",
        problems.empty() && gathered.stops.empty(), "problems", static_cast<json_int_t>(problems.size()),
        "lookups", static_cast<json_int_t>(lookups), "screens", screens, "stops", stops));
    // json_dumps returns memory from malloc that the caller must free, or null when it fails, in
    // which case "{}" is printed.
    const std::unique_ptr<char, decltype(&free)> text(json_dumps(report.get(), JSON_INDENT(2)), &free);
    std::fprintf(out, "%s\n", text ? text.get() : "{}");
}

}  // namespace

// Plays each script as written, then once more for each other number on a marked line. Only the
// run as written can add to the stops; a variant that ends early still leaves the lookups it made
// before that.
GatheredLookups gatherLookups(const std::string& resources, const std::vector<fs::path>& scripts) {
    Gatherer gatherer;
    GatheredLookups gathered;
    // The game's own log while it plays is not the report.
    const engine::QuietStandardError quiet;
    for (const auto& path : scripts) {
        std::string problem;
        const auto playthrough = readPlaythrough(path, problem);
        if (!playthrough) {
            gathered.stops.push_back(problem);
            continue;
        }
        if (auto ending = play(*playthrough, resources, gatherer, gathered.searchPaths); !ending.empty())
            gathered.stops.push_back(std::move(ending));
        auto lines = linesOf(playthrough->text);
        for (const auto& choice : choiceLines(lines)) {
            const std::string original = lines[choice.line];
            // With item3 as written and items 0 to 5 in the scene, this plays 0, 1, 2, 4, 5 and 6,
            // and stops at 6 because no node answers to it.
            for (int other = 0; other <= kMostChoices; ++other) {
                if (other == choice.played) continue;
                // Built from the original line each time, since the stored offsets no longer fit
                // once a number of another length has been written in.
                lines[choice.line] = original.substr(0, choice.numberAt) + std::to_string(other) +
                                     original.substr(choice.numberAt + choice.numberLength);
                // Keeps the script's own name, because the test below looks for that name and the
                // line number at the start of the message.
                Playthrough variant{playthrough->name, joined(lines), playthrough->options};
                const std::string ending = play(variant, resources, gatherer, gathered.searchPaths);
                // Numbers past the last choice find no node on that very line.
                const bool noSuchChoice =
                    ending.rfind(playthrough->name + ":" + std::to_string(choice.line + 1) + ": no node",
                                 0) == 0;
                // A missing number below the one played is only a gap, so the loop goes on; above
                // it, the first missing number ends the choices.
                if (noSuchChoice && other > choice.played) break;
            }
            // Puts the line back, so marked lines are varied one at a time and not in every
            // combination.
            lines[choice.line] = original;
        }
    }
    gathered.screens = gatherer.screens();
    return gathered;
}

std::vector<ResourceProblem> checkLookups(const GatheredLookups& gathered, const std::string& folder) {
    // The search paths the game set up while playing are used again, so names resolve in this
    // folder as they did in the runs.
    FolderCheck check(folder, gathered.searchPaths);
    std::vector<ResourceProblem> problems;
    for (const auto& screen : gathered.screens) {
        for (const auto& lookup : screen.lookups)
            for (const auto& text : check.problems(lookup)) problems.push_back({screen.screen, text});
    }
    return problems;
}

std::vector<fs::path> gatheringScripts(const fs::path& playthroughs) {
    std::vector<fs::path> scripts;
    for (const fs::path& folder : {playthroughs, playthroughs / kReachFolder}) {
        // With an error code the iterator of a folder that cannot be opened is simply at its end,
        // so such a folder adds no scripts.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            if (entry.path().extension() == ".txt") scripts.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting fixes the order of the runs, and with it the order
    // of the screens in the report.
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

// Needs options.checkResources to be set, as it is read without a test. Lookups are gathered from
// the game's own resources even when another folder is checked; an empty value checks those same
// resources. The result is 0 only if there are no problems and each script ran to its end.
int checkResources(const ProgramOptions& options, const fs::path& playthroughs, std::FILE* out, std::FILE*) {
    const GatheredLookups gathered = gatherLookups(options.resources, gatheringScripts(playthroughs));
    const std::string folder = options.checkResources->empty() ? options.resources : *options.checkResources;
    const auto problems = checkLookups(gathered, folder);
    (options.json ? writeJson : writeText)(problems, gathered, folder, out);
    return problems.empty() && gathered.stops.empty() ? 0 : 1;
}

}  // namespace desktop
