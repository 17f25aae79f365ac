#include "framework/definitions/DefinitionStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/SqlStatement.h"

namespace Lexiweave {

namespace {

// Written by the definitions tool: the file's identity and layout.
constexpr int kApplicationId = 0x4C584446;  // "LXDF"
constexpr int kFormatVersion = 3;

// The word's own senses, then those of its base forms, each lemma's senses in frequency order,
// with how often the tagged texts used each.
constexpr const char* kLookupSql = R"sql(
SELECT u.pos, u.lemma, y.gloss, u.example, u.tagcount FROM (
  SELECT s.pos, 0 AS via, s.lemma, s.rank, s.synset, s.example, s.tagcount FROM senses s WHERE s.lemma = ?1
  UNION ALL
  SELECT s.pos, 1 AS via, s.lemma, s.rank, s.synset, s.example, s.tagcount
    FROM forms f JOIN senses s ON s.lemma = f.lemma AND s.pos = f.pos WHERE f.word = ?1
) u JOIN synsets y ON y.id = u.synset
ORDER BY u.pos, u.via, u.lemma, u.rank
)sql";

int PragmaInt(sqlite3* db, const char* sql, bool& ok) {
    engine::SqlStatement st(db, sql);
    ok = st.Ready() && st.Step() == SQLITE_ROW;
    return ok ? static_cast<int>(st.ColumnInt(0)) : 0;
}

// Lower case a-z, or empty when the word has anything else in it.
std::string Normalise(std::string_view word) {
    std::string out(word);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return {};
    }
    return out;
}

}  // namespace

const char* PartOfSpeechName(PartOfSpeech partOfSpeech) {
    switch (partOfSpeech) {
        case PartOfSpeech::Noun: return "noun";
        case PartOfSpeech::Verb: return "verb";
        case PartOfSpeech::Adjective: return "adjective";
        case PartOfSpeech::Adverb: return "adverb";
        case PartOfSpeech::Determiner: return "determiner";
        case PartOfSpeech::Pronoun: return "pronoun";
        case PartOfSpeech::Preposition: return "preposition";
        case PartOfSpeech::Conjunction: return "conjunction";
        case PartOfSpeech::Interjection: return "interjection";
    }
    return "";
}

DefinitionStore::DefinitionStore(DefinitionStore&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), lookup_(std::move(other.lookup_)),
      lastError_(std::move(other.lastError_)) {}

DefinitionStore& DefinitionStore::operator=(DefinitionStore&& other) noexcept {
    if (this != &other) {
        Close();
        db_ = std::exchange(other.db_, nullptr);
        lookup_ = std::move(other.lookup_);
        lastError_ = std::move(other.lastError_);
    }
    return *this;
}

void DefinitionStore::Close() {
    lookup_ = engine::SqlStatement();
    sqlite3_close(db_);
    db_ = nullptr;
}

bool DefinitionStore::Fail(const std::string& path, const std::string& reason) {
    Close();
    lastError_ = reason;
    engine::Log::Error("[DefinitionStore] Cannot open " + path + ": " + reason);
    return false;
}

bool DefinitionStore::Open(const std::string& path) {
    Close();
    lastError_.clear();
    std::error_code ec;
    // SQLite would read a missing file as an empty database; say what is wrong instead.
    if (!std::filesystem::is_regular_file(path, ec)) return Fail(path, "no such file");

    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        return Fail(path, db_ ? sqlite3_errmsg(db_) : "out of memory");
    }
    bool ok = false;
    const int applicationId = PragmaInt(db_, "PRAGMA application_id", ok);
    if (!ok) return Fail(path, sqlite3_errmsg(db_));
    if (applicationId != kApplicationId) return Fail(path, "not a definitions file");
    const int version = PragmaInt(db_, "PRAGMA user_version", ok);
    if (!ok || version != kFormatVersion) {
        return Fail(path,
                    "definitions format " + std::to_string(version) + ", expected " + std::to_string(kFormatVersion));
    }
    lookup_ = engine::SqlStatement(db_, kLookupSql, true);
    if (!lookup_.Ready()) return Fail(path, sqlite3_errmsg(db_));
    return true;
}

bool DefinitionStore::IsReadOnly() const { return db_ != nullptr && sqlite3_db_readonly(db_, "main") == 1; }

WordDefinition DefinitionStore::Lookup(std::string_view word) const {
    WordDefinition out;
    out.word = std::string(word);
    const std::string key = Normalise(word);
    if (!lookup_.Ready() || key.empty()) return out;

    lookup_.Bind(1, key);
    std::vector<std::int64_t> uses;  // each group's summed tag counts
    int rc;
    while ((rc = lookup_.Step()) == SQLITE_ROW) {
        const auto pos = static_cast<PartOfSpeech>(lookup_.ColumnInt(0));
        std::string lemma = lookup_.ColumnText(1);
        if (out.groups.empty() || out.groups.back().partOfSpeech != pos || out.groups.back().lemma != lemma) {
            out.groups.push_back(SenseGroup{pos, std::move(lemma), {}});
            uses.push_back(0);
        }
        out.groups.back().senses.push_back(WordSense{lookup_.ColumnText(2), lookup_.ColumnText(3)});
        uses.back() += lookup_.ColumnInt(4);
    }
    // The reading the tagged texts use most opens the card ("saw" as the past of see before the
    // tool); readings they never told apart keep nouns, verbs, adjectives, adverbs, the word's own
    // lemma first.
    std::vector<std::size_t> order(out.groups.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return uses[a] > uses[b]; });
    std::vector<SenseGroup> groups;
    groups.reserve(order.size());
    for (std::size_t i : order) {
        const std::string& lemma = out.groups[i].lemma;
        if (lemma != key && std::find(out.baseForms.begin(), out.baseForms.end(), lemma) == out.baseForms.end()) {
            out.baseForms.push_back(lemma);
        }
        groups.push_back(std::move(out.groups[i]));
    }
    out.groups = std::move(groups);
    if (rc != SQLITE_DONE) {
        // A damaged page: what was read may be partial, so the card says "no definition".
        lastError_ = sqlite3_errmsg(db_);
        engine::Log::Error("[DefinitionStore] Lookup of \"" + key + "\" failed: " + lastError_);
        out.baseForms.clear();
        out.groups.clear();
    } else if (!lastError_.empty()) {
        lastError_.clear();
    }
    lookup_.Reset();
    lookup_.ClearBindings();
    return out;
}

}  // namespace Lexiweave
