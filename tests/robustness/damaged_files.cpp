// Damaged resource files: for each file under resources/, removed, cut
// short, bytes flipped and numbers made huge, one case at a time; every
// case plays the front end and every level of tools/playthroughs headless,
// and opens every resource file (open_every_resource.cpp), so sounds and
// pictures no play-through reaches are damaged too.
// A case passes when no run crashes, hangs, trips a sanitizer or floods
// standard error; a script that stops because a node is missing is fine.
//
//   damaged_files                      every case
//   damaged_files --sample 20 --seed 3 twenty of them, seeded
//   damaged_files --shard 2 --shards 4 the cases a fourth worker takes
//   damaged_files --only .plist        the cases of the files so named
//   damaged_files --only-remove .png   files of that kind only removed
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "tests/robustness/robustness_support.h"
#include "tests/support/playthrough_files.h"

namespace {

namespace fs = std::filesystem;

// A run that writes more than this to standard error is flooding it.
constexpr uintmax_t kMostStandardError = 256 * 1024;

struct Damage {
    fs::path file;  // relative to resources/
    std::string what;
    bool removed = false;
    std::string bytes;
};

void putBigEndian(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// The header's size rewritten, its checksum made good again, so the
// decoder believes it.
std::string forgedPngSize(std::string bytes, uint32_t width, uint32_t height) {
    if (bytes.size() < 33 || bytes.compare(12, 4, "IHDR") != 0) return {};
    putBigEndian(bytes, 16, width);
    putBigEndian(bytes, 20, height);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17);
    putBigEndian(bytes, 29, static_cast<uint32_t>(crc));
    return bytes;
}

// Every third number of a text file replaced by `huge`.
std::string hugeNumbers(const std::string& text, const std::string& huge, std::mt19937_64& random) {
    static const std::regex number(R"(-?\d+(\.\d+)?([eE][-+]?\d+)?)");
    std::string out;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it) {
        out.append(last, (*it)[0].first);
        out += random() % 3 == 0 ? huge : it->str();
        last = (*it)[0].second;
    }
    out.append(last, text.cend());
    return out;
}

std::vector<Damage> damagesOf(const fs::path& root, const fs::path& file, size_t index, bool onlyRemoved) {
    const std::string bytes = robustness::readWholeFile(root / file);
    std::mt19937_64 random(index);
    std::vector<Damage> damages;
    damages.push_back({file, "removed", true, {}});
    if (onlyRemoved) return damages;
    for (size_t keep :
         {size_t{0}, bytes.size() / 8, bytes.size() / 2, bytes.size() - std::min<size_t>(bytes.size(), 1)})
        damages.push_back({file, "cut to " + std::to_string(keep) + " bytes", false, bytes.substr(0, keep)});
    for (int flips : {1, 8, 64}) {
        std::string flipped = bytes;
        for (int i = 0; i < flips && !flipped.empty(); ++i)
            flipped[random() % flipped.size()] ^= static_cast<char>(1 + random() % 255);
        damages.push_back({file, std::to_string(flips) + " bytes flipped", false, flipped});
    }
    const std::string kind = file.extension().string();
    if (kind == ".png") {
        for (auto [width, height] : {std::pair{65535u, 65535u}, std::pair{100000u, 1u}, std::pair{0u, 0u}})
            if (auto forged = forgedPngSize(bytes, width, height); !forged.empty())
                damages.push_back({file,
                                   "size forged to " + std::to_string(width) + "x" + std::to_string(height),
                                   false, forged});
    } else if (kind == ".csb" || kind == ".plist") {
        for (const char* huge : {"1e20", "-1e20", "100000", "1e-30", "2147483648"})
            damages.push_back(
                {file, std::string("numbers made ") + huge, false, hugeNumbers(bytes, huge, random)});
    }
    return damages;
}

// The resources as hard links, so one file at a time can be damaged
// without copying the rest or touching the originals.
class ResourceTree {
public:
    ResourceTree(const fs::path& original, const fs::path& copy) : original_(original), copy_(copy) {
        for (const auto& entry : fs::recursive_directory_iterator(original)) {
            const fs::path relative = fs::relative(entry.path(), original);
            if (entry.is_directory())
                fs::create_directories(copy / relative);
            else if (entry.is_regular_file())
                files_.push_back(relative), fs::create_hard_link(entry.path(), copy / relative);
        }
        std::sort(files_.begin(), files_.end());
    }
    const std::vector<fs::path>& files() const { return files_; }
    const fs::path& root() const { return copy_; }

    void apply(const Damage& damage) {
        fs::remove(copy_ / damage.file);
        if (!damage.removed) std::ofstream(copy_ / damage.file, std::ios::binary) << damage.bytes;
    }
    void restore(const Damage& damage) {
        fs::remove(copy_ / damage.file);
        fs::create_hard_link(original_ / damage.file, copy_ / damage.file);
    }

private:
    fs::path original_;
    fs::path copy_;
    std::vector<fs::path> files_;
};

// Every play-through over the damaged tree at once, and every resource
// opened whether a play-through reaches it or not; the faults found.
std::vector<std::string> playEverything(const ResourceTree& tree, const fs::path& scratch, double timeout) {
    std::vector<std::string> faults;
    std::vector<std::string> names;
    std::vector<std::unique_ptr<robustness::ProgramProcess>> runs;
    for (const auto& file : testsupport::playthroughFiles()) {
        const fs::path folder = scratch / file.path.stem();
        fs::remove_all(folder);
        names.push_back(file.path.filename().string());
        runs.push_back(
            std::make_unique<robustness::ProgramProcess>(file.headlessArgs(tree.root(), folder), folder));
    }
    const fs::path opened = scratch / "every-resource";
    fs::remove_all(opened);
    names.push_back("every resource opened");
    runs.push_back(std::make_unique<robustness::ProgramProcess>(
        std::vector<std::string>{tree.root().string()}, opened, OPEN_EVERY_RESOURCE_EXE));
    for (size_t i = 0; i < runs.size(); ++i) {
        auto& run = *runs[i];
        const std::string& name = names[i];
        if (!run.waitUntil(timeout)) {
            run.kill();
            run.waitUntil(timeout + 10);
            faults.push_back(name + ": hung for " + std::to_string(static_cast<int>(timeout)) + " s");
        } else if (const std::string fault = run.fault(); !fault.empty()) {
            faults.push_back(name + ": " + fault + "\n" + robustness::tailOf(run.errorFile(), 30));
        } else if (fs::file_size(run.errorFile()) > kMostStandardError) {
            faults.push_back(name + ": " + std::to_string(fs::file_size(run.errorFile())) +
                             " bytes on standard error\n" + robustness::tailOf(run.errorFile(), 5));
        }
    }
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
    const robustness::Options options(argc, argv);
    const uint64_t sample = options.number("sample", 0);
    const uint64_t seed = options.number("seed", 1);
    const uint64_t shards = std::max<uint64_t>(1, options.number("shards", 1));
    const uint64_t shard = options.number("shard", 0);
    const double timeout = static_cast<double>(options.number("timeout", 120));
    const std::string only = options.text("only", "");
    const std::string onlyRemove = options.text("only-remove", "");
    const fs::path resources = options.text("resources", testsupport::sourceResources().string());

    robustness::ScratchFolder scratch("pocket-damaged");
    ResourceTree tree(resources, scratch.path() / "resources");
    std::vector<Damage> cases;
    for (size_t i = 0; i < tree.files().size(); ++i) {
        const fs::path& file = tree.files()[i];
        if (file.string().find(only) == std::string::npos) continue;
        const bool onlyRemoved =
            !onlyRemove.empty() && onlyRemove.find(file.extension().string()) != std::string::npos;
        for (auto& damage : damagesOf(resources, file, i, onlyRemoved)) cases.push_back(std::move(damage));
    }
    if (sample > 0 && sample < cases.size()) {
        std::mt19937_64 random(seed);
        std::shuffle(cases.begin(), cases.end(), random);
        cases.resize(sample);
    }

    size_t played = 0;
    size_t failed = 0;
    for (size_t i = shard; i < cases.size(); i += shards) {
        const Damage& damage = cases[i];
        tree.apply(damage);
        const auto faults = playEverything(tree, scratch.path() / "runs", timeout);
        tree.restore(damage);
        ++played;
        std::printf("%s %s, %s\n", faults.empty() ? "ok  " : "FAIL", damage.file.c_str(),
                    damage.what.c_str());
        for (const auto& fault : faults) std::printf("    %s\n", fault.c_str());
        std::fflush(stdout);
        if (!faults.empty()) ++failed;
    }
    std::printf("damaged files: %zu cases played, %zu failed\n", played, failed);
    return failed == 0 ? 0 : 1;
}
