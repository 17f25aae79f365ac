// levelgen: regenerates the game's content (content.json, every level file and the extra-word
// dictionary words.txt) from the system word lists and a seed, plus the vocabulary file the
// content check reads. The same seed and word lists give the same files, byte for byte.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "contentcheck/ContentCheck.h"
#include "levelgen/DifficultyReport.h"
#include "levelgen/Generator.h"
#include "levelgen/WordSources.h"

namespace fs = std::filesystem;
using namespace ContentTools;

namespace {

// Returns 2 so that main can end with "return Usage()" on a bad command line, which keeps that
// exit code apart from 1 for a run that failed. The --help branch drops the result and exits with
// 0.
int Usage() {
    std::cerr << "usage: levelgen --out DIR [--seed N] [--packs N] [--scowl DIR] [--wordnet DIR]\n"
                 "                [--blocklist FILE] [--nontargets FILE] [--vocabulary FILE]\n"
                 "                [--plot PNG] [--table FILE] [--title TEXT]\n"
                 "       levelgen --report DIR [--plot PNG] [--table FILE] [--title TEXT]\n"
                 "Writes DIR/content.json, DIR/levels/..., DIR/words.txt and the vocabulary FILE;\n"
                 "with --report, only reads the content of DIR and tells its difficulty per pack.\n";
    return 2;
}

bool WriteFile(const fs::path& path, const std::string& text) {
    std::error_code ec;
    // The error code is not tested here: when the folder cannot be made, opening the file below
    // fails and is reported there.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test flushes the buffer, so a write that only fails at that point, as on
    // a full disk, still counts as a failure.
    out.close();
    if (!out) {
        std::cerr << "levelgen: cannot write " << path.string() << "\n";
        return false;
    }
    return true;
}

// The per-pack table (to a file, or to the terminal) and the plot of a content's difficulty.
bool TellDifficulty(const ContentReader& reader, const Lexicon& lexicon, const std::string& title,
                    const std::string& plot, const std::string& table, std::ostream& terminal) {
    std::string error;
    auto report = ReadDifficulty(reader, lexicon, error);
    if (!report) {
        std::cerr << "levelgen: " << error << "\n";
        return false;
    }
    // The table comes before the plot, so it is already out when the plot fails. The caller picks
    // the terminal stream: main passes std::cout for --report and std::cerr after generating.
    if (table.empty()) terminal << report->Table();
    else if (!WriteFile(table, report->Table())) return false;
    if (plot.empty()) return true;
#ifdef LEVELGEN_PLOT
    const std::string font = std::string(LEXIWEAVE_TOOLS_DIR) + "/../resources/fonts/DejaVuSans-Bold.ttf";
    if (!DrawDifficultyPlot(*report, title, font, plot, error)) {
        std::cerr << "levelgen: the plot cannot be drawn: " << error << "\n";
        return false;
    }
    return true;
#else
    (void)title;
    // A plot that was asked for but cannot be drawn makes the run fail; without --plot the
    // function has already returned true.
    std::cerr << "levelgen: built without cairo, so no plot (scripts/setup installs it)\n";
    return false;
#endif
}

// Level files of an earlier run that the new content no longer lists.
void RemoveStaleLevels(const fs::path& out, const std::set<std::string>& keep) {
    // The paths in keep are relative to out and use forward slashes, so each file found is turned
    // into the same form before the lookup: DIR/levels/x.json is looked up as levels/x.json. Files
    // with another extension are left alone.
    const fs::path levels = out / "levels";
    std::error_code ec;
    if (!fs::is_directory(levels, ec)) return;
    // Paths are collected first and removed afterwards, because it is unspecified whether a
    // running directory iterator notices entries that change under it.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(levels, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string rel = fs::relative(entry.path(), out, ec).generic_string();
        if (keep.count(rel) == 0) stale.push_back(entry.path());
    }
    for (const auto& p : stale) fs::remove(p, ec);
    // Folders left empty, deepest first.
    std::vector<fs::path> dirs;
    for (const auto& entry : fs::recursive_directory_iterator(levels, ec)) {
        if (entry.is_directory()) dirs.push_back(entry.path());
    }
    // A parent's path is a prefix of its children's paths, so descending order puts levels/a/b
    // before levels/a. Removing the child first lets the parent count as empty when its turn
    // comes. The levels folder itself is not in the list and stays.
    std::sort(dirs.begin(), dirs.end(), [](const fs::path& a, const fs::path& b) { return a.string() > b.string(); });
    for (const auto& d : dirs) {
        if (fs::is_empty(d, ec)) fs::remove(d, ec);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    std::string reportDir;
    std::string plot;
    std::string table;
    std::string title;
    WordSourcePaths sources;
    LexiconFiles lists = LexiconFiles::Defaults();
    GeneratorOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i past it, whatever it looks
        // like; returns false when the command line ends first.
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) return false;
            target = argv[++i];
            return true;
        };
        std::string number;
        bool ok = true;
        if (arg == "--out") ok = value(out);
        else if (arg == "--report") ok = value(reportDir);
        else if (arg == "--plot") ok = value(plot);
        else if (arg == "--table") ok = value(table);
        else if (arg == "--title") ok = value(title);
        else if (arg == "--scowl") ok = value(sources.scowlDir);
        else if (arg == "--wordnet") ok = value(sources.wordnetDir);
        else if (arg == "--blocklist") ok = value(lists.blocklist);
        else if (arg == "--nontargets") ok = value(lists.nonTargets);
        else if (arg == "--vocabulary") ok = value(lists.vocabulary);
        else if (arg == "--seed" || arg == "--packs") {
            ok = value(number);
            // The whole text must be a number: for "12abc" used is 2 but the size is 5, so it is
            // refused. A missing value leaves number empty, which makes the conversion throw and
            // also ends in the usage text.
            try {
                size_t used = 0;
                if (arg == "--seed") options.seed = std::stoull(number, &used);
                else options.packLimit = std::stoi(number, &used);
                ok = ok && used == number.size();
            } catch (const std::exception&) {
                ok = false;
            }
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else {
            ok = false;
        }
        if (!ok) return Usage();
    }
    // Report mode returns before any of the generating code, and it cannot be combined with --out.
    if (!reportDir.empty()) {
        if (!out.empty()) return Usage();
        std::string error;
        auto lexicon = LoadLexicon(lists, error);
        if (!lexicon) {
            std::cerr << "levelgen: " << error << "\n";
            return 1;
        }
        return TellDifficulty(DirectoryReader(reportDir), *lexicon,
                              title.empty() ? "Difficulty of " + reportDir : title, plot, table, std::cout)
                   ? 0
                   : 1;
    }
    if (out.empty()) return Usage();

    const auto start = std::chrono::steady_clock::now();
    auto blockText = ReadTextFile(lists.blocklist);
    auto nonTargetText = ReadTextFile(lists.nonTargets);
    if (!blockText || !nonTargetText) {
        // If the blocklist was read, the other file must be the one that failed; if both failed,
        // only the blocklist is named.
        std::cerr << "levelgen: cannot read " << (blockText ? lists.nonTargets : lists.blocklist) << "\n";
        return 1;
    }
    Lexicon lexicon;
    // The blocklist has to be parsed before the word sources are read, since ReadWordSources takes
    // it to keep blocked words out of the dictionary.
    lexicon.blocklist = Blocklist::Parse(*blockText);
    lexicon.nonTargets = ParseWordSet(*nonTargetText);
    std::string error;
    auto words = ReadWordSources(sources, lexicon.blocklist, error);
    if (!words) {
        std::cerr << "levelgen: " << error << " (scripts/setup --content installs the word lists)\n";
        return 1;
    }
    lexicon.vocabulary = words->vocabulary;
    // The set serves the generator's lookups, while the sorted vector is kept for words.txt, whose
    // order must not depend on hashing.
    const std::unordered_set<std::string> dictionary(words->dictionary.begin(), words->dictionary.end());

    auto content = GenerateContent(GamePacks(), lexicon, dictionary, options, error);
    if (!content) {
        std::cerr << "levelgen: " << error << "\n";
        return 1;
    }
    // Added before the check and the write loop, so words.txt is available to the check and
    // written along with the rest.
    content->files["words.txt"] = DictionaryText(words->dictionary);

    // Nothing is written unless the whole content passes the check.
    const auto& files = content->files;
    // The check reads through a callback, so it can run on the files in memory; a path that was
    // not generated yields nullopt.
    auto report = CheckContent(
        [&files](const std::string& rel) -> std::optional<std::string> {
            auto it = files.find(rel);
            if (it == files.end()) return std::nullopt;
            return it->second;
        },
        lexicon);
    if (!report.issues.empty()) {
        for (const auto& issue : report.issues) std::cerr << issue.ToString() << "\n";
        std::cerr << "levelgen: the generated content fails the content check; nothing written\n";
        return 1;
    }

    // Old levels are removed only after every new file has been written. A failed write returns
    // early and leaves the levels of an earlier run that the new content does not list.
    std::set<std::string> levelPaths;
    for (const auto& [rel, text] : files) {
        if (!WriteFile(fs::path(out) / rel, text)) return 1;
        levelPaths.insert(rel);
    }
    RemoveStaleLevels(out, levelPaths);
    if (!WriteFile(lists.vocabulary, lexicon.vocabulary.Serialize())) return 1;
    const ContentReader generated = [&files](const std::string& rel) -> std::optional<std::string> {
        auto it = files.find(rel);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
    // By now the content and the vocabulary are on disk, so a failure here gives exit code 1 but
    // does not undo them.
    if (!TellDifficulty(
            generated, lexicon,
            title.empty() ? "Difficulty of the generated content (seed " + std::to_string(options.seed) + ")" : title,
            plot, table, std::cerr))
        return 1;

    // The time covers everything since the word lists were opened, including the check, the
    // writing and the plot.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::cerr << "levelgen: " << content->levelCount << " levels, " << words->dictionary.size() << " dictionary words, "
              << lexicon.vocabulary.Entries().size() << " vocabulary words written to " << out << " in " << ms
              << " ms (seed " << options.seed << ")\n";
    return 0;
}
