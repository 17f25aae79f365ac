// contentcheck: checks a content folder (content.json, the level files and backgrounds it names
// and words.txt) and prints one line per problem. Exit status 0 when clean, 1 with problems, 2 on bad usage.
#include <chrono>
#include <cstring>
#include <iostream>
#include <string>

#include "contentcheck/ContentCheck.h"

namespace {

// Returns the exit status for bad usage, so a caller can print and leave in one statement; the
// help option ignores it and returns 0.
int Usage() {
    std::cerr << "usage: contentcheck [--vocabulary FILE] [--blocklist FILE] [--nontargets FILE] CONTENT_DIR\n"
                 "Checks the packs, levels and dictionary of a content folder (e.g. resources).\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Starting from the defaults lets an option replace one list and leave the other two as they
    // are.
    ContentTools::LexiconFiles files = ContentTools::LexiconFiles::Defaults();
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Captures i by reference and moves it on, so the loop does not see the value again as an
        // argument. It fails when the option is the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (arg == "--vocabulary") {
            if (!value(files.vocabulary)) return Usage();
        } else if (arg == "--blocklist") {
            if (!value(files.blocklist)) return Usage();
        } else if (arg == "--nontargets") {
            if (!value(files.nonTargets)) return Usage();
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::cerr << "contentcheck: unknown option " << arg << "\n";
            return Usage();
        } else if (dir.empty()) {
            dir = arg;
        } else {
            return Usage();
        }
    }
    // Also catches a folder given as an empty string.
    if (dir.empty()) return Usage();

    auto start = std::chrono::steady_clock::now();
    std::string error;
    auto lexicon = ContentTools::LoadLexicon(files, error);
    // Unusable word lists share status 2 with bad usage, which keeps status 1 for problems in the
    // content.
    if (!lexicon) {
        std::cerr << "contentcheck: " << error << "\n";
        return 2;
    }
    auto report =
        ContentTools::CheckContent(ContentTools::DirectoryReader(dir), *lexicon, ContentTools::DirectoryExists(dir));
    // Problems go to standard output and the summary to standard error, so redirected output holds
    // nothing but issue lines.
    for (const auto& issue : report.issues) std::cout << issue.ToString() << "\n";
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    if (report.issues.empty()) {
        std::cerr << "contentcheck: " << dir << ": " << report.levelCount << " levels, no problems (" << ms << " ms)\n";
        return 0;
    }
    std::cerr << "contentcheck: " << dir << ": " << report.issues.size() << " problem(s) in " << report.levelCount
              << " levels\n";
    return 1;
}
