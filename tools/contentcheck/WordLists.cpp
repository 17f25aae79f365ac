/*
 * Loads a vocabulary, a blocklist and a non-target list into a Lexicon, then answers whether a
 * word may be a target and how common it is. LoadLexicon reads all three files before parsing; a
 * malformed vocabulary line rejects the load, while the two lists accept whatever text they hold.
 * Blocked words are expanded into their regular forms through RegularForms during parsing, so a
 * later check is a plain set lookup. Parsed words end up in lower case and lookups don't fold
 * case, so callers must pass lower-case words.
 */
#include "contentcheck/WordLists.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace ContentTools {

namespace {

// The result is a view into the same characters, so it lives no longer than the text behind it.
std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    // A blank string must leave here, since the length computed below has no meaning without a
    // visible character.
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // Only ASCII letters change, whatever the locale; other bytes pass through as they are.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Calls fn for every line without its comment, trimmed, skipping empty ones.
template <typename Fn>
void ForEachListLine(std::string_view text, Fn fn) {
    size_t pos = 0;
    // The <= lets pos reach the end after a final newline; that last round sees an empty line,
    // calls nothing and breaks.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // The comment is cut before trimming, so the blanks between a word and its # go too.
        size_t hash = line.find('#');
        if (hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (!line.empty()) fn(line);
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
}

}  // namespace

namespace {

// Treating y as a consonant is what the suffix rules below rely on.
bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

bool EndsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// "stop", "admit", "visit": a last consonant after a single vowel, which some words double.
bool EndsConsonantVowelConsonant(const std::string& w) {
    const size_t n = w.size();
    if (n < 3) return false;
    const char last = w[n - 1];
    // A last w, x or y is never doubled ("show", "fix", "play"), nor is a consonant after two
    // vowels ("rain").
    return !IsVowel(last) && last != 'w' && last != 'x' && last != 'y' && IsVowel(w[n - 2]) && !IsVowel(w[n - 3]);
}

// True for "city" but not for "day", which keeps its y.
bool EndsConsonantY(const std::string& w) { return w.size() >= 2 && w.back() == 'y' && !IsVowel(w[w.size() - 2]); }

}  // namespace

// Builds the forms by spelling rules alone, so some results are not real words. The plural has one
// form; the other kinds may add a second with the last consonant doubled. The base must be lower
// case, as the endings are compared as they stand.
std::vector<std::string> RegularForms(const std::string& base, Inflection kind) {
    std::vector<std::string> out;
    if (base.empty()) return out;
    // The suffix of each kind, with the silent e of the base counted once.
    const char* suffix = kind == Inflection::Past          ? "ed"
                         : kind == Inflection::Gerund      ? "ing"
                         : kind == Inflection::Comparative ? "er"
                                                           : "est";
    if (kind == Inflection::Plural) {
        if (EndsWith(base, "s") || EndsWith(base, "x") || EndsWith(base, "z") || EndsWith(base, "ch") ||
            EndsWith(base, "sh")) {
            out.push_back(base + "es");
        } else if (EndsConsonantY(base)) {
            out.push_back(base.substr(0, base.size() - 1) + "ies");
        } else {
            out.push_back(base + "s");
        }
        return out;
    }
    if (kind == Inflection::Gerund) {
        // "die" becomes "dying" and "bake" becomes "baking", while "see", "dye" and "hoe" keep
        // their e.
        if (EndsWith(base, "ie")) out.push_back(base.substr(0, base.size() - 2) + "ying");
        else if (base.back() == 'e' && !EndsWith(base, "ee") && !EndsWith(base, "ye") && !EndsWith(base, "oe"))
            out.push_back(base.substr(0, base.size() - 1) + "ing");
        else out.push_back(base + "ing");
    } else if (base.back() == 'e') {
        // Skipping the first letter of the suffix avoids a double e: "bake" + "d". Gerunds never
        // get here, so the suffix starts with e.
        out.push_back(base + (suffix + 1));
    } else if (EndsConsonantY(base)) {
        // "carry" becomes "carried", and "happy" becomes "happiest".
        out.push_back(base.substr(0, base.size() - 1) + "i" + suffix);
    } else {
        out.push_back(base + suffix);
    }
    // Both spellings are kept because stress can't be seen from the letters: "stop" yields
    // "stoped" and "stopped", "visit" yields "visited" and "visitted".
    if (EndsConsonantVowelConsonant(base)) out.push_back(base + base.back() + suffix);
    return out;
}

Blocklist Blocklist::Parse(std::string_view text) {
    Blocklist list;
    ForEachListLine(text, [&](std::string_view line) {
        std::string entry = Lower(line);
        // A leading = blocks just that spelling, for entries whose regular forms would hit
        // innocent words.
        if (entry.size() > 1 && entry.front() == '=') {
            list.AddExactWord(entry.substr(1));
        } else {
            list.AddWord(entry);
        }
    });
    return list;
}

// Adding "stop" also blocks "stops", "stoped", "stopped", "stoping" and "stopping". Comparative
// and superlative forms are not derived, so they need entries of their own.
void Blocklist::AddWord(const std::string& word) {
    words.insert(word);
    for (Inflection kind : {Inflection::Plural, Inflection::Past, Inflection::Gerund}) {
        for (auto& form : RegularForms(word, kind)) words.insert(std::move(form));
    }
}

void Blocklist::AddExactWord(std::string word) { words.insert(std::move(word)); }

bool Blocklist::IsBlocked(std::string_view lowerWord) const { return words.count(std::string(lowerWord)) != 0; }

// An empty string means the entry is common enough. Up to size 10 a lemma needs no tagged uses and
// other forms need 1; up to size 20 they need 0 and 2; above that every form needs 3. A lemma of
// size 35 with 2 tags is therefore refused.
std::string CommonnessRefusal(const VocabularyEntry& entry) {
    const bool ownWord = entry.form == WordForm::Lemma;
    const int need = entry.scowlSize <= 10 ? (ownWord ? 0 : 1) : entry.scowlSize <= 20 ? (ownWord ? 0 : 2) : 3;
    if (entry.tags >= need) return "";
    return std::string(ownWord ? "a word" : "an inflection whose base is") + " used " + std::to_string(entry.tags) +
           " time(s) in the lexical database's tagged texts, fewer than the " + std::to_string(need) +
           " a target of the " + std::to_string(entry.scowlSize) + " list needs";
}

// The tier outweighs the tag count: the bonus stops at 29, so scores fall in 70-99, 40-69 or 10-39
// and never overlap. Size 20 with 100 tags scores 69, still below size 10 with none.
int Commonness(const VocabularyEntry& entry) {
    const int tier = entry.scowlSize <= 10 ? 70 : entry.scowlSize <= 20 ? 40 : 10;
    return tier + std::min(29, std::max(0, entry.tags));
}

// Stops at the first bad line, setting error and returning nothing; error is left alone on
// success.
std::optional<Vocabulary> Vocabulary::Parse(std::string_view text, std::string& error) {
    Vocabulary vocab;
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        // Counted before blank lines are skipped, so the number in an error matches the file.
        ++lineNo;
        if (line.empty()) continue;
        size_t t1 = line.find('\t');
        // A missing tab is passed along as npos; adding 1 to npos would wrap to 0 and search the
        // line from its start again.
        size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        size_t t3 = t2 == std::string_view::npos ? t2 : line.find('\t', t2 + 1);
        if (t3 == std::string_view::npos) {
            error = "vocabulary line " + std::to_string(lineNo) + ": expected word<TAB>size<TAB>form<TAB>tags";
            return std::nullopt;
        }
        std::string_view word = line.substr(0, t1);
        std::string_view sizeText = line.substr(t1 + 1, t2 - t1 - 1);
        std::string_view formText = line.substr(t2 + 1, t3 - t2 - 1);
        std::string_view tagText = line.substr(t3 + 1);
        int size = 0;
        int tags = -1;
        auto [tagEnd, tagError] = std::from_chars(tagText.data(), tagText.data() + tagText.size(), tags);
        // The number must fill the whole field, so an extra column or a carriage return before the
        // newline makes the line malformed. The -1 carries that failure to the check below.
        if (tagError != std::errc() || tagEnd != tagText.data() + tagText.size()) tags = -1;
        auto [ptr, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
        std::optional<WordForm> form;
        if (formText == "-") form = WordForm::Undefined;
        else if (formText == "L") form = WordForm::Lemma;
        else if (formText == "I") form = WordForm::Inflection;
        else if (formText == "C") form = WordForm::Comparative;
        if (!IsLowerAlphaWord(word) || ec != std::errc() || ptr != sizeText.data() + sizeText.size() || !form ||
            tags < 0) {
            error = "vocabulary line " + std::to_string(lineNo) + ": malformed entry";
            return std::nullopt;
        }
        vocab.Add(std::string(word), VocabularyEntry{size, *form, tags});
    }
    return vocab;
}

// Writes the line format that Parse reads, with the same form letters.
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
        out += '\t';
        out += std::to_string(e.tags);
        out += '\n';
    }
    return out;
}

void Vocabulary::Add(const std::string& word, VocabularyEntry entry) {
    auto [it, inserted] = entries.emplace(word, entry);
    if (!inserted) {
        // A word listed at several sizes counts at its most common one.
        it->second.scowlSize = std::min(it->second.scowlSize, entry.scowlSize);
        // A later known form replaces an earlier one, but an undefined one never erases it. Adding
        // size 35, lemma, 4 tags and then size 10, undefined, 7 tags leaves size 10, lemma, 7
        // tags.
        if (entry.form != WordForm::Undefined) it->second.form = entry.form;
        it->second.tags = std::max(it->second.tags, entry.tags);
    }
}

// The pointer refers to the stored entry, which the vocabulary owns; null means the word is not
// listed.
const VocabularyEntry* Vocabulary::Find(std::string_view word) const {
    auto it = entries.find(word);
    return it == entries.end() ? nullptr : &it->second;
}

// A word has to pass every test: listed with a known form, not a comparative from too large a
// list, used often enough, and on neither exclusion list.
bool Lexicon::IsGoodTarget(const std::string& lowerWord) const {
    const VocabularyEntry* entry = vocabulary.Find(lowerWord);
    if (entry == nullptr || entry->form == WordForm::Undefined) return false;
    if (entry->form == WordForm::Comparative && entry->scowlSize > kMaxComparativeSize) return false;
    if (!CommonnessRefusal(*entry).empty()) return false;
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

// Binary mode keeps carriage returns; the list parsers trim them, the vocabulary parser does not.
// An empty file yields an empty string, not a failure.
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
        // Parse knows only the line number, so the path is put in front here.
        error = files.vocabulary + ": " + error;
        return std::nullopt;
    }
    Lexicon lex;
    lex.vocabulary = std::move(*vocab);
    lex.blocklist = Blocklist::Parse(*blockText);
    lex.nonTargets = ParseWordSet(*nonTargetText);
    return lex;
}

// Requires at least three letters, all a to z. Vocabulary::Parse applies this to each entry, so
// one shorter word rejects the whole vocabulary.
bool IsLowerAlphaWord(std::string_view word) {
    if (word.size() < 3) return false;
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace ContentTools
