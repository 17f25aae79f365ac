// defgen: builds the game's offline word definitions (resources/definitions.sqlite) from the
// lexical database of Debian's wordnet-base, for every word the game can accept, and writes the
// database's licence notice beside it. The same inputs give the same files, byte for byte.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "contentcheck/WordLists.h"
#include "defgen/DefinitionExtractor.h"
#include "defgen/WordNetData.h"

namespace fs = std::filesystem;
using namespace ContentTools;

namespace {

// Hands back the exit code along with printing the text, so main can end with "return Usage()".
// The 2 marks a wrong command line; main returns 1 when reading an input or writing an output
// fails.
int Usage() {
    std::cerr << "usage: defgen [--resources DIR] [--out FILE] [--licence FILE] [--wordnet DIR] [--copyright FILE]\n"
                 "              [--blocklist FILE] [--supplement FILE]\n"
                 "Reads the level words of DIR/levels and DIR/words.txt (DIR defaults to resources) and writes\n"
                 "FILE (default DIR/definitions.sqlite) and its licence notice (default DIR/definitions-LICENSE.txt).\n"
                 "Senses whose gloss uses a word of the blocklist (default: the level generator's) are left out.\n"
                 "Words the database has no entry for take their definitions from the supplement (default:\n"
                 "the one beside this tool's sources).\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources = "resources";
    std::string out, licence;
    std::string wordnetDir = "/usr/share/wordnet";
    std::string copyright = "/usr/share/doc/wordnet-base/copyright";
    std::string blocklistPath = LexiconFiles::Defaults().blocklist;
    std::string supplementPath = std::string(LEXIWEAVE_TOOLS_DIR) + "/defgen/supplement.txt";
    // Options come strictly in pairs of name and value. The check for a following value runs
    // before the name is looked at, so a lone last argument of any kind prints the usage. When an
    // option is repeated, the last value wins.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (arg == "--resources") resources = value;
        else if (arg == "--out") out = value;
        else if (arg == "--licence") licence = value;
        else if (arg == "--wordnet") wordnetDir = value;
        else if (arg == "--copyright") copyright = value;
        else if (arg == "--blocklist") blocklistPath = value;
        else if (arg == "--supplement") supplementPath = value;
        else return Usage();
    }
    // These two defaults wait until the loop is done because they build on other options: the
    // database path on the resources folder, the notice path on the database path. With "--out
    // build/defs.sqlite" and no --licence, the notice goes to build/definitions-LICENSE.txt. An
    // option given an empty value counts as not given.
    if (out.empty()) out = (fs::path(resources) / "definitions.sqlite").string();
    if (licence.empty()) licence = (fs::path(out).parent_path() / "definitions-LICENSE.txt").string();

    std::string error;
    auto words = ReadAcceptedWords(resources, error);
    if (!words) {
        std::cerr << "defgen: " << error << "\n";
        return 1;
    }
    auto wordnet = WordNetData::Load(wordnetDir, error);
    if (!wordnet) {
        std::cerr << "defgen: " << error << " (is wordnet-base installed? scripts/setup --definitions)\n";
        return 1;
    }
    auto blocklistText = ReadTextFile(blocklistPath);
    if (!blocklistText) {
        std::cerr << "defgen: cannot read the blocklist " << blocklistPath << "\n";
        return 1;
    }
    // This has to run before AddSupplement, which refuses words the database still defines. A word
    // that loses its last sense here stops being a lemma, so the supplement may then define it.
    wordnet->DropBlockedWords(Blocklist::Parse(*blocklistText));
    auto supplementText = ReadTextFile(supplementPath);
    auto supplement = supplementText ? ParseSupplement(*supplementText, error) : std::nullopt;
    // ParseSupplement never ran in this case, so the message is set here; the report below puts
    // the path in front of it.
    if (!supplementText) error = "cannot read";
    // The short circuit keeps AddSupplement from dereferencing an empty optional. An unreadable
    // file, a malformed line and a refused word all end in this one report.
    if (!supplement || !wordnet->AddSupplement(*supplement, error)) {
        std::cerr << "defgen: " << supplementPath << ": " << error << "\n";
        return 1;
    }
    auto notice = LicenceNotice(copyright, error);
    if (!notice) {
        std::cerr << "defgen: " << error << "\n";
        return 1;
    }
    ExtractionCounts counts;
    if (!WriteDefinitions(*wordnet, *words, out, counts, error)) {
        std::cerr << "defgen: " << error << "\n";
        return 1;
    }
    // Binary mode keeps line endings as they are in the notice on every platform, which the
    // promise of identical bytes relies on.
    std::ofstream notes(licence, std::ios::binary | std::ios::trunc);
    notes << *notice;
    // Closing flushes the buffer, so the test that follows catches a failed late write as well as
    // a failed open.
    notes.close();
    if (!notes) {
        std::cerr << "defgen: cannot write " << licence << "\n";
        return 1;
    }
    // With an error code passed in, file_size does not throw, so a failed size lookup cannot abort
    // a run whose files are already written.
    std::error_code ec;
    std::cout << "defgen: " << out << ": " << counts.definedWords << " of " << counts.acceptedWords
              << " words defined (" << counts.inflectedWords << " through a base form), " << counts.lemmas
              << " lemmas, " << counts.senses << " senses, " << counts.synsets << " synsets, " << fs::file_size(out, ec)
              << " bytes\n";
    const SenseFilterCounts& dropped = wordnet->Dropped();
    std::cout << "defgen: left out of the database: " << dropped.properNouns
              << " capitalised senses of lower-case lemmas, " << dropped.shortLemmas
              << " adjective senses of one- and two-letter lemmas, " << dropped.offensive
              << " senses glossed as offensive terms (and " << dropped.offensiveExamples << " such examples), "
              << dropped.blockedGlosses << " senses and " << dropped.blockedExamples
              << " examples that use a slur or vulgar word (a blocked word with no clean reading)\n";
    return 0;
}
