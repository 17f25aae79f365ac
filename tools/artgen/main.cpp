// artgen: draws the category backgrounds content.json names, the main background and the app
// icon. Same content.json and font, same files, byte for byte.
//
//   artgen [--content DIR] [--out DIR] [--width N] [--jobs N] [--only NAME]... [--sheet FILE]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "artgen/Icon.h"
#include "artgen/PngWriter.h"
#include "artgen/Render.h"

namespace fs = std::filesystem;
using namespace Artgen;

namespace {

// Builds the list of pictures from content.json, draws them on a pool of threads, and then works
// on the finished PNG files. ReadContent pairs each background with its scene and pack colour;
// main adds the main background, and the workers share that list read-only, claiming entries
// through an atomic counter. Size totals, the removal of stale files, the icons and the contact
// sheet come after the threads are joined, because they need the pictures on disk or the complete
// list. Bad arguments exit with 2, a failed run with 1.
struct Job {
    std::string name;                 // e.g. "backgrounds/iceland_reykjavik"
    const SceneSpec* spec = nullptr;  // none for the main background
    Rgb pack;
};

// Returns the exit code for bad arguments, so main can write `return Usage()`; --help prints the
// same text but drops the code and exits with 0.
int Usage() {
    std::cerr << "usage: artgen [--content DIR] [--out DIR] [--width N] [--jobs N] [--only NAME]... [--sheet FILE]\n"
                 "Draws every background content.json names, the main background and the app icons into OUT\n"
                 "(default: the content folder). --only limits the run to the named pictures (no icons);\n"
                 "--sheet also writes a contact sheet of the backgrounds.\n";
    return 2;
}

// Appends to jobs and returns true, or sets error and returns false, in which case jobs may
// already hold some entries.
bool ReadContent(const fs::path& file, const std::set<std::string>& only, std::vector<Job>& jobs, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions turned off, malformed JSON comes back as a discarded value, which has to be
    // tested before the lookups below.
    const nlohmann::json root = nlohmann::json::parse(ss.str(), nullptr, false);
    if (root.is_discarded() || !root.contains("packs") || !root["packs"].is_array()) {
        error = file.string() + " is not a content file with \"packs\"";
        return false;
    }
    const SceneTable& scenes = CategoryScenes();
    std::set<std::string> seen;
    std::vector<std::string> missing;
    for (const auto& pack : root["packs"]) {
        const std::string packName = pack.value("packName", "");
        Rgb colour;
        try {
            // Both Hex and value() can throw here, the latter when "color" is present but not a
            // string.
            colour = Hex(pack.value("color", ""));
        } catch (const std::exception&) {
            error = "pack \"" + packName + "\" has no colour #RRGGBB";
            return false;
        }
        for (const auto& cat : pack.value("categoryInfos", nlohmann::json::array())) {
            const std::string name = cat.value("background", "");
            // A background shared by several categories becomes one job, coloured by the first
            // pack that names it, so no two jobs from here write the same file.
            if (name.empty() || !seen.insert(name).second) continue;
            // Filtering before the scene lookup lets an --only run succeed even if some other
            // background has no scene yet.
            if (!only.empty() && !only.count(name)) continue;
            auto it = scenes.find(name);
            if (it == scenes.end()) {
                // Collected rather than returned at once, so one run reports every background
                // without a scene.
                missing.push_back("\"" + name + "\" (category \"" + cat.value("displayName", "") + "\" of pack \"" +
                                  packName + "\")");
                continue;
            }
            // The pointer stays valid for the whole run: CategoryScenes returns a static table
            // that is not changed once built.
            jobs.push_back(Job{name, &it->second, colour});
        }
    }
    if (!missing.empty()) {
        error = "no scene draws these backgrounds; add one to tools/artgen/scenes:";
        for (const auto& m : missing) error += "\n  " + m;
        return false;
    }
    return true;
}

// A directory that cannot be made is not reported here but shows up as WritePng's error. The ec
// overload also keeps a bare file name, with its empty parent path, from throwing.
bool Write(cairo_surface_t* surface, const fs::path& path, std::string& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return WritePng(surface, path.string(), error);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path content = "resources";
    fs::path out;
    fs::path sheet;
    int width = 720;
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1; 16
    // cores give 6 threads.
    int jobCount = static_cast<int>(std::min(6u, std::max(1u, std::thread::hardware_concurrency())));
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Steps i past the value it returns. When an option is the last argument this gives null,
        // its condition fails, and the chain ends in Usage.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (arg == "--content" && (v = value())) {
            content = v;
        } else if (arg == "--out" && (v = value())) {
            out = v;
        } else if (arg == "--sheet" && (v = value())) {
            sheet = v;
        } else if (arg == "--only" && (v = value())) {
            only.insert(v);
        } else if (arg == "--width" && (v = value())) {
            width = std::atoi(v);
            // atoi turns text that is no number into 0, which this range check rejects as well.
            if (width < 90 || width > 4320) return Usage();
        } else if (arg == "--jobs" && (v = value())) {
            jobCount = std::max(1, std::atoi(v));
        } else {
            return Usage();
        }
    }
    // Done after the loop, so --out defaults to the chosen content folder wherever --content
    // stands.
    if (out.empty()) out = content;
    const auto start = std::chrono::steady_clock::now();
    const fs::path fontPath = content / "fonts" / "DejaVuSans-Bold.ttf";

    std::string error;
    std::vector<Job> jobs;
    if (!ReadContent(content / "content.json", only, jobs, error)) {
        std::cerr << "artgen: " << error << "\n";
        return 1;
    }
    if (only.empty() || only.count(kMainBackground)) jobs.push_back(Job{kMainBackground, nullptr, GameColour()});
    if (!only.empty()) {
        // Each name in only yields at most one job, so equal sizes mean that all were found; two
        // names with one misspelt give 1 against 2.
        if (jobs.size() != only.size()) {
            std::cerr << "artgen: --only names a picture that content.json does not list\n";
            return 1;
        }
    }

    // Pictures are independent, so they are drawn side by side; each has its own random stream,
    // so the result does not depend on the order.
    std::atomic<size_t> next{0};
    // A failure does not stop the other workers; they go on and print their own errors, and main
    // tests the flag after the joins.
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    auto worker = [&] {
        // next++ gives each index to exactly one thread. With 3 jobs, a thread that draws 3 or
        // more simply ends.
        for (size_t i; (i = next++) < jobs.size();) {
            const Job& job = jobs[i];
            cairo_surface_t* s =
                job.spec ? RenderScene(*job.spec, job.name, job.pack, width) : RenderMainBackground(width);
            std::string e;
            if (!Write(s, out / (job.name + ".png"), e)) {
                std::lock_guard<std::mutex> lock(errorLock);
                std::cerr << "artgen: " << e << "\n";
                failed = true;
            }
            cairo_surface_destroy(s);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < jobCount; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    if (failed) return 1;

    std::uintmax_t bytes = 0;
    for (const Job& job : jobs) bytes += fs::file_size(out / (job.name + ".png"));
    // Full runs only: under --only, jobs holds just the chosen pictures, and the cleanup would
    // delete all the others.
    if (only.empty()) {
        // A background whose category is gone would linger in the repository otherwise.
        std::set<fs::path> made;
        for (const Job& job : jobs) made.insert(out / (job.name + ".png"));
        for (const auto& entry : fs::directory_iterator(out / "backgrounds")) {
            if (entry.path().extension() == ".png" && !made.count(entry.path())) {
                std::cerr << "artgen: removing " << entry.path().string() << " (no category names it)\n";
                fs::remove(entry.path());
            }
        }
        IconSet icons = WriteIcons(out / "icons", fontPath.string(), error);
        if (!icons.ok) {
            std::cerr << "artgen: " << error << "\n";
            return 1;
        }
        bytes += icons.bytes;
    }
    if (!sheet.empty()) {
        std::vector<std::pair<std::string, std::string>> files;
        for (const Job& job : jobs) {
            files.emplace_back(fs::path(job.name).filename().string(), (out / (job.name + ".png")).string());
        }
        // Bigger thumbnails when there are few pictures.
        const int columns = std::min<int>(10, static_cast<int>(files.size()));
        // Up to 5 columns get 300 pixel thumbnails, 10 get 150, which keeps the row at 1500 or
        // less. The inner max avoids dividing by zero.
        cairo_surface_t* s =
            ContactSheet(files, std::min(300, 1500 / std::max(columns, 1)), columns, fontPath.string(), error);
        if (!s || !Write(s, sheet, error)) {
            std::cerr << "artgen: " << error << "\n";
            if (s) cairo_surface_destroy(s);
            return 1;
        }
        cairo_surface_destroy(s);
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // Adding 512 rounds to the nearest KiB: 1535 bytes show as 1, 1536 as 2.
    std::cerr << "artgen: " << jobs.size() << " backgrounds" << (only.empty() ? " and the icons" : "") << " ("
              << (bytes + 512) / 1024 << " KiB) written to " << out.string() << " in " << ms << " ms\n";
    return 0;
}
