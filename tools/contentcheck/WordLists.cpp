#include "contentcheck/WordLists.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace ContentTools {

namespace {

std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Calls fn for every line without its comment, trimmed, skipping empty ones.
template <typename Fn>
void ForEachListLine(std::string_view text, Fn fn) {
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        size_t hash = line.find('#');
        if (hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (!line.empty()) fn(line);
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
}

}  // namespace

Blocklist Blocklist::Parse(std::string_view text) {
    Blocklist list;
    ForEachListLine(text, [&](std::string_view line) {
        std::string entry = Lower(line);
        if (entry.size() > 1 && entry.back() == '*') {
            entry.pop_back();
            list.AddPrefix(std::move(entry));
        } else {
            list.AddWord(std::move(entry));
        }
    });
    return list;
}

void Blocklist::AddWord(std::string word) { words.insert(std::move(word)); }

void Blocklist::AddPrefix(std::string prefix) { prefixes.push_back(std::move(prefix)); }

bool Blocklist::IsBlocked(std::string_view lowerWord) const {
    if (words.count(std::string(lowerWord)) != 0) return true;
    for (const auto& p : prefixes) {
        if (lowerWord.substr(0, p.size()) == p) return true;
    }
    return false;
}

std::optional<Vocabulary> Vocabulary::Parse(std::string_view text, std::string& error) {
    Vocabulary vocab;
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        ++lineNo;
        if (line.empty()) continue;
        size_t t1 = line.find('\t');
        size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string_view::npos) {
            error = "vocabulary line " + std::to_string(lineNo) + ": expected word<TAB>size<TAB>0|1";
            return std::nullopt;
        }
        std::string_view word = line.substr(0, t1);
        std::string_view sizeText = line.substr(t1 + 1, t2 - t1 - 1);
        std::string_view formText = line.substr(t2 + 1);
        int size = 0;
        auto [ptr, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
        std::optional<WordForm> form;
        if (formText == "-") form = WordForm::Undefined;
        else if (formText == "L") form = WordForm::Lemma;
        else if (formText == "I") form = WordForm::Inflection;
        else if (formText == "C") form = WordForm::Comparative;
        if (!IsLowerAlphaWord(word) || ec != std::errc() || ptr != sizeText.data() + sizeText.size() || !form) {
            error = "vocabulary line " + std::to_string(lineNo) + ": malformed entry";
            return std::nullopt;
        }
        vocab.Add(std::string(word), VocabularyEntry{size, *form});
    }
    return vocab;
}

std::string Vocabulary::Serialize() const {
    std::string out;
    out.reserve(entries.size() * 14);
    for (const auto& [word, e] : entries) {
        out += word;
        out += '\t';
        out += std::to_string(e.scowlSize);
        out += '\t';
        out += e.form == WordForm::Lemma         ? 'L'
               : e.form == WordForm::Inflection  ? 'I'
               : e.form == WordForm::Comparative ? 'C'
                                                 : '-';
        out += '\n';
    }
    return out;
}

void Vocabulary::Add(const std::string& word, VocabularyEntry entry) {
    auto [it, inserted] = entries.emplace(word, entry);
    if (!inserted) {
        // A word listed at several sizes counts at its most common one.
        it->second.scowlSize = std::min(it->second.scowlSize, entry.scowlSize);
        if (entry.form != WordForm::Undefined) it->second.form = entry.form;
    }
}

const VocabularyEntry* Vocabulary::Find(std::string_view word) const {
    auto it = entries.find(word);
    return it == entries.end() ? nullptr : &it->second;
}

bool Lexicon::IsGoodTarget(const std::string& lowerWord) const {
    const VocabularyEntry* entry = vocabulary.Find(lowerWord);
    if (entry == nullptr || entry->form == WordForm::Undefined) return false;
    if (entry->form == WordForm::Comparative && entry->scowlSize > kMaxComparativeSize) return false;
    return !blocklist.IsBlocked(lowerWord) && nonTargets.count(lowerWord) == 0;
}

std::unordered_set<std::string> ParseWordSet(std::string_view text) {
    std::unordered_set<std::string> set;
    ForEachListLine(text, [&](std::string_view line) { set.insert(Lower(line)); });
    return set;
}

LexiconFiles LexiconFiles::Defaults() {
    const std::string dir = std::string(LEXIWEAVE_TOOLS_DIR) + "/levelgen/";
    return {dir + "vocabulary.txt", dir + "blocklist.txt", dir + "nontargets.txt"};
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<Lexicon> LoadLexicon(const LexiconFiles& files, std::string& error) {
    auto vocabText = ReadTextFile(files.vocabulary);
    if (!vocabText) {
        error = "cannot read vocabulary " + files.vocabulary;
        return std::nullopt;
    }
    auto blockText = ReadTextFile(files.blocklist);
    if (!blockText) {
        error = "cannot read blocklist " + files.blocklist;
        return std::nullopt;
    }
    auto nonTargetText = ReadTextFile(files.nonTargets);
    if (!nonTargetText) {
        error = "cannot read non-target list " + files.nonTargets;
        return std::nullopt;
    }
    auto vocab = Vocabulary::Parse(*vocabText, error);
    if (!vocab) {
        error = files.vocabulary + ": " + error;
        return std::nullopt;
    }
    Lexicon lex;
    lex.vocabulary = std::move(*vocab);
    lex.blocklist = Blocklist::Parse(*blockText);
    lex.nonTargets = ParseWordSet(*nonTargetText);
    return lex;
}

bool IsLowerAlphaWord(std::string_view word) {
    if (word.size() < 3) return false;
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace ContentTools
