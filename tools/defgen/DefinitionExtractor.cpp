#include "defgen/DefinitionExtractor.h"

#include "contentcheck/WordLists.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace ContentTools {

namespace {

// Changes ASCII capitals only. Other bytes, such as those of UTF-8 letters or curly quotes, pass
// through, so a word that contains them still fails IsPlainWord afterwards.
std::string Lower(std::string_view word) {
    std::string out(word);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// A synset's examples are shared by all its words; the card of "run" reads better with "Service
// runs all the way to Cranbury" than with an example of a synonym. So the first example that
// mentions the lemma at the start of a word is chosen, else the first one.
const std::string& ChooseExample(const WordNetSynset& synset, const std::string& lemma) {
    // The function returns a reference, so the empty result needs storage that outlives the call.
    static const std::string none;
    if (synset.examples.empty()) return none;
    for (const auto& example : synset.examples) {
        const std::string text = Lower(example);
        for (size_t at = text.find(lemma); at != std::string::npos; at = text.find(lemma, at + 1)) {
            // Only the start of the match is tested, so inflected forms count: "run" is accepted
            // in "Service runs", where a space precedes it, but not in "prune", where a "p" does.
            // The search then moves on one character, as a later match in the same example may
            // fit.
            if (at == 0 || !(text[at - 1] >= 'a' && text[at - 1] <= 'z')) return example;
        }
    }
    return synset.examples.front();
}

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Borrows the connection and never closes it. Its methods report failure by false or a null
// statement and leave the text in error, which a later success does not clear.
class Writer {
public:
    explicit Writer(sqlite3* db) : db_(db) {}

    bool Exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            // SQLite may fail without being able to allocate a message, hence the fallback. The
            // message belongs to the caller and is freed once copied.
            error = message ? message : sqlite3_errmsg(db_);
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    // The statement is null when the SQL does not compile, so callers must test it before use.
    Statement Prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) error = sqlite3_errmsg(db_);
        return Statement(st);
    }

    // Binds the values in order, runs the statement once and resets it.
    template <typename... Values>
    bool Insert(sqlite3_stmt* st, const Values&... values) {
        // SQLite numbers parameters from 1, and the comma fold runs left to right, so the
        // arguments must be in the order of the question marks.
        int index = 0;
        (Bind(st, ++index, values), ...);
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        // An INSERT yields no rows, so success is SQLITE_DONE and not SQLITE_OK.
        if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(db_);
            return false;
        }
        return true;
    }

    std::string error;

private:
    // SQLITE_TRANSIENT makes SQLite copy the text, so temporaries such as the result of
    // std::to_string may be passed.
    static void Bind(sqlite3_stmt* st, int index, const std::string& value) {
        sqlite3_bind_text(st, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    static void Bind(sqlite3_stmt* st, int index, int value) { sqlite3_bind_int(st, index, value); }
    static void Bind(sqlite3_stmt* st, int index, std::int64_t value) { sqlite3_bind_int64(st, index, value); }

    sqlite3* db_;
};

// The WITHOUT ROWID tables are stored in primary key order, so the senses of one lemma and part of
// speech lie together by rank. The example sits in senses and not in synsets because the choice
// depends on the lemma. A change of layout needs a new kDefinitionsFormatVersion.
constexpr const char* kSchema = R"sql(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE synsets(id INTEGER PRIMARY KEY, gloss TEXT NOT NULL);
CREATE TABLE senses(lemma TEXT NOT NULL, pos INTEGER NOT NULL, rank INTEGER NOT NULL,
                    synset INTEGER NOT NULL, example TEXT NOT NULL, tagcount INTEGER NOT NULL,
                    PRIMARY KEY(lemma, pos, rank)) WITHOUT ROWID;
CREATE TABLE forms(word TEXT NOT NULL, pos INTEGER NOT NULL, lemma TEXT NOT NULL,
                   PRIMARY KEY(word, pos, lemma)) WITHOUT ROWID;
)sql";

}  // namespace

std::optional<std::set<std::string>> ReadAcceptedWords(const std::string& resourcesDir, std::string& error) {
    std::set<std::string> words;
    const fs::path root(resourcesDir);
    auto dictionary = ReadTextFile((root / "words.txt").string());
    if (!dictionary) {
        error = "cannot read " + (root / "words.txt").string();
        return std::nullopt;
    }
    std::istringstream lines(*dictionary);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string word = Lower(line);
        // Blank lines and words with anything but a-z, such as "don't", are skipped without an
        // error.
        if (IsPlainWord(word)) words.insert(std::move(word));
    }
    std::error_code ec;
    const fs::path levels = root / "levels";
    if (!fs::is_directory(levels, ec)) {
        error = "no level folder " + levels.string();
        return std::nullopt;
    }
    // A listing error ends the loop just as the last file does; the test of ec after it tells the
    // two apart.
    for (auto it = fs::recursive_directory_iterator(levels, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        auto text = ReadTextFile(it->path().string());
        // With exceptions off, bad JSON gives a discarded value, which is no object. An unreadable
        // file gives null, so both end in the error below.
        nlohmann::json level = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!level.is_object() || !level.contains("words") || !level["words"].is_array()) {
            error = "cannot read the words of level file " + it->path().string();
            return std::nullopt;
        }
        for (const auto& entry : level["words"]) {
            if (!entry.is_object() || !entry.contains("word") || !entry["word"].is_string()) continue;
            std::string word = Lower(entry["word"].get<std::string>());
            if (IsPlainWord(word)) words.insert(std::move(word));
        }
    }
    if (ec) {
        error = "cannot list " + levels.string() + ": " + ec.message();
        return std::nullopt;
    }
    return words;
}

bool WriteDefinitions(const WordNetData& wordnet, const std::set<std::string>& words, const std::string& path,
                      ExtractionCounts& counts, std::string& error) {
    counts = ExtractionCounts{};
    counts.acceptedWords = words.size();

    // Sorted containers fix the insertion order, and with it the bytes of the file.
    std::set<std::tuple<std::string, int, std::string>> forms;  // word, part of speech, lemma
    std::set<std::pair<std::string, int>> lemmas;
    for (const auto& word : words) {
        bool defined = false, inflected = false;
        for (int c = 1; c <= kWordClassCount; ++c) {
            const auto wc = static_cast<WordClass>(c);
            const WordNetPart& part = wordnet.Part(wc);
            if (part.Senses(word) != nullptr) {
                lemmas.emplace(word, static_cast<int>(wc));
                defined = true;
            }
            // BaseForms returns only lemmas that have senses in this same part, which is why
            // Senses can be dereferenced unchecked further down. For "boxes" as a noun, the -s
            // rule gives "boxe", which is no lemma, and -xes gives "box"; so the form (boxes,
            // noun, box) and the lemma (box, noun) are added.
            for (const auto& base : part.BaseForms(word)) {
                forms.emplace(word, static_cast<int>(wc), base);
                lemmas.emplace(base, static_cast<int>(wc));
                defined = inflected = true;
            }
        }
        // Adds 0 or 1, so a word counts once however many word classes define it.
        counts.definedWords += defined;
        counts.inflectedWords += inflected;
    }
    // The part of speech belongs in the key because offsets are positions within one part's data
    // file and can recur in another. Lemmas that share a synset share one entry.
    std::map<std::pair<int, std::uint32_t>, std::int64_t> synsetIds;
    for (const auto& [lemma, pos] : lemmas) {
        for (const WordNetSense& sense : *wordnet.Part(static_cast<WordClass>(pos)).Senses(lemma)) {
            synsetIds.emplace(std::make_pair(pos, sense.offset), 0);
        }
    }
    // Numbers are given only once the map is complete, so they follow key order: (1, 500), (1,
    // 900) and (2, 100) become 1, 2 and 3.
    std::int64_t nextId = 1;
    for (auto& [key, id] : synsetIds) id = nextId++;

    const std::string temp = path + ".tmp";
    std::error_code ec;
    // A leftover from an interrupted run would already hold the tables, and CREATE TABLE would
    // fail on it.
    fs::remove(temp, ec);
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // A failed open usually still returns a handle, which carries the message and must be
        // closed; closing null does nothing.
        error = "cannot create " + temp + ": " + (raw ? sqlite3_errmsg(raw) : "out of memory");
        sqlite3_close(raw);
        return false;
    }
    Db db(raw);
    Writer w(db.get());
    auto fail = [&](const std::string& what) {
        error = what + ": " + w.error;
        db.reset();
        fs::remove(temp, ec);
        return false;
    };
    // Written once and read only by the game, so no journal; the fixed page size and the final
    // VACUUM keep the layout, and so the bytes, independent of how the rows were written.
    if (!w.Exec("PRAGMA page_size=4096; PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;") ||
        !w.Exec("PRAGMA application_id=" + std::to_string(kDefinitionsApplicationId) + ";") ||
        !w.Exec("PRAGMA user_version=" + std::to_string(kDefinitionsFormatVersion) + ";") || !w.Exec(kSchema) ||
        !w.Exec("BEGIN;")) {
        return fail("cannot set up " + temp);
    }

    Statement meta = w.Prepare("INSERT INTO meta(key, value) VALUES(?, ?)");
    Statement synset = w.Prepare("INSERT INTO synsets(id, gloss) VALUES(?, ?)");
    Statement sense =
        w.Prepare("INSERT INTO senses(lemma, pos, rank, synset, example, tagcount) VALUES(?, ?, ?, ?, ?, ?)");
    Statement form = w.Prepare("INSERT INTO forms(word, pos, lemma) VALUES(?, ?, ?)");
    if (!meta || !synset || !sense || !form) return fail("cannot prepare the inserts");

    if (!w.Insert(meta.get(), std::string("format"), std::to_string(kDefinitionsFormatVersion)) ||
        !w.Insert(meta.get(), std::string("source"), std::string("WordNet 3.0"))) {
        return fail("cannot write the file's facts");
    }
    for (const auto& [key, id] : synsetIds) {
        // The lookup finds a synset for each key: loading rejects an index line that names an
        // absent one, and dropping senses leaves the synsets in place.
        const WordNetSynset* s = wordnet.Part(static_cast<WordClass>(key.first)).Synset(key.second);
        if (!w.Insert(synset.get(), id, s->gloss)) return fail("cannot write a synset");
    }
    for (const auto& [lemma, pos] : lemmas) {
        const WordNetPart& part = wordnet.Part(static_cast<WordClass>(pos));
        // Ranks restart at 0 for each lemma and part of speech and follow the order of Senses,
        // without gaps where senses were dropped.
        int rank = 0;
        for (const WordNetSense& s : *part.Senses(lemma)) {
            const std::string& example = ChooseExample(*part.Synset(s.offset), lemma);
            if (!w.Insert(sense.get(), lemma, pos, rank++, synsetIds.at({pos, s.offset}), example,
                          static_cast<std::int64_t>(s.tagCount))) {
                return fail("cannot write a sense");
            }
            ++counts.senses;
        }
    }
    for (const auto& [word, pos, lemma] : forms) {
        if (!w.Insert(form.get(), word, pos, lemma)) return fail("cannot write a base form");
    }
    // sqlite3_close refuses a connection that still has unfinalized statements, so these go before
    // the close below.
    meta.reset();
    synset.reset();
    sense.reset();
    form.reset();
    // VACUUM cannot run inside a transaction, so the commit must come first.
    if (!w.Exec("COMMIT;") || !w.Exec("VACUUM;")) return fail("cannot finish " + temp);
    // Closed by hand because the deleter ignores the result; release keeps it from closing the
    // handle a second time.
    if (sqlite3_close(db.release()) != SQLITE_OK) {
        error = "cannot close " + temp;
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        // The message is built before the removal, which overwrites ec.
        error = "cannot move " + temp + " to " + path + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    // Set only once the file is in place, whereas the other counts may already be filled when a
    // run fails.
    counts.lemmas = lemmas.size();
    counts.synsets = synsetIds.size();
    return true;
}

std::optional<std::string> LicenceNotice(const std::string& copyrightPath, std::string& error) {
    auto text = ReadTextFile(copyrightPath);
    if (!text) {
        error = "cannot read " + copyrightPath;
        return std::nullopt;
    }
    // The machine-readable copyright file: the "Files: *" stanza holds the database's own terms;
    // the packaging's stanza (debian/*) does not concern the data.
    std::istringstream lines(*text);
    // inStanza holds from the "Files: *" line to the next empty line or other "Files:" line;
    // inLicence holds from "License:" within it, and the indented lines that follow are the text.
    bool inStanza = false, inLicence = false;
    std::string copyright, licence;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) {
            inStanza = inLicence = false;
            continue;
        }
        if (line.rfind("Files:", 0) == 0) {
            inStanza = line == "Files: *";
            inLicence = false;
            continue;
        }
        if (!inStanza) continue;
        if (line.rfind("Copyright:", 0) == 0) {
            copyright = line.substr(std::string("Copyright:").size());
            while (!copyright.empty() && copyright.front() == ' ') copyright.erase(0, 1);
        } else if (line.rfind("License:", 0) == 0) {
            inLicence = true;
        } else if (inLicence && line[0] == ' ') {
            // The format writes a blank line of the text as " .", since a truly empty line ends
            // the stanza. So " ." becomes an empty line, and other lines lose just their first
            // space, which keeps deeper indentation.
            licence += line == " ." ? "\n" : line.substr(1) + "\n";
        }
    }
    // Both parts are required, so a file laid out differently gives an error and not a partial
    // notice.
    if (copyright.empty() || licence.empty()) {
        error = copyrightPath + " has no copyright and licence for the WordNet files";
        return std::nullopt;
    }
    return "The word definitions shipped with Lexiweave in definitions.sqlite (glosses and usage\n"
           "examples) are taken from WordNet 3.0, as packaged by Debian (wordnet-base), under the\n"
           "licence below. The few definitions of common words WordNet has no entry for (pronouns,\n"
           "prepositions, conjunctions and the like) were written for Lexiweave and come under the\n"
           "game's own licence.\n\n"
           "Copyright: " +
           copyright + "\n\n" + licence;
}

}  // namespace ContentTools
