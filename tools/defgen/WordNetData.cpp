#include "defgen/WordNetData.h"

#include "contentcheck/WordLists.h"

#include <algorithm>
#include <charconv>
#include <span>

namespace ContentTools {

namespace {

template <typename Fn>
void ForEachLine(std::string_view text, Fn fn) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The licence header at the top of every data and index file is indented.
        if (!line.empty() && line[0] != ' ') fn(line);
        pos = nl + 1;
    }
}

std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t pos = 0;
    while (pos < line.size()) {
        size_t next = line.find(' ', pos);
        if (next == std::string_view::npos) next = line.size();
        if (next > pos) out.push_back(line.substr(pos, next - pos));
        pos = next + 1;
    }
    return out;
}

bool ParseNumber(std::string_view text, std::uint32_t& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == ';')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == ';')) s.remove_suffix(1);
    return s;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The suffix rules of the database's own morphology, in the order it tries them: the first rule
// that leads to a lemma wins.
struct Detachment {
    std::string_view suffix;
    std::string_view ending;
};
constexpr Detachment kNounRules[] = {{"s", ""},      {"ses", "s"},   {"xes", "x"},   {"zes", "z"},
                                     {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
constexpr Detachment kVerbRules[] = {{"s", ""},   {"ies", "y"}, {"es", "e"},  {"es", ""},
                                     {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
constexpr Detachment kAdjectiveRules[] = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};

// The game accepts no word shorter than three letters, so a lemma that short is only ever reached
// as the base of a longer word, and most of its senses are abbreviations, symbols and letter names
// (WA, Ha, IT): the suffix rules would define "was", "has" and "its" as Washington, hahnium and
// information technology. Such a lemma keeps only the senses in which the database writes it in
// lower case (ad, do, ox); as an adjective it is always a roman numeral or a symbol ("lest" is not
// the superlative of l = fifty), so it is dropped.
constexpr size_t kShortLemmaLength = 2;

void FilterShortLemmas(WordClass wordClass, std::unordered_map<std::string, std::vector<std::uint32_t>>& lemmas,
                       const std::unordered_map<std::uint32_t, WordNetSynset>& synsets) {
    for (auto it = lemmas.begin(); it != lemmas.end();) {
        const std::string& lemma = it->first;
        auto& offsets = it->second;
        if (lemma.size() <= kShortLemmaLength) {
            if (wordClass == WordClass::Adjective) offsets.clear();
            std::erase_if(offsets, [&](std::uint32_t offset) {
                const auto& words = synsets.at(offset).words;
                return std::find(words.begin(), words.end(), lemma) == words.end();
            });
        }
        it = offsets.empty() ? lemmas.erase(it) : std::next(it);
    }
}

}  // namespace

bool IsPlainWord(std::string_view word) {
    if (word.empty()) return false;
    for (char c : word) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

bool ParseSynsetLine(std::string_view line, std::uint32_t& offset, WordNetSynset& synset) {
    // synset_offset lex_filenum ss_type w_cnt word lex_id [word lex_id...] p_cnt ... | gloss
    const size_t bar = line.find(" | ");
    if (bar == std::string_view::npos) return false;
    const auto tokens = Tokens(line.substr(0, bar));
    std::uint32_t wordCount = 0;
    if (tokens.size() < 4 || !ParseNumber(tokens[0], offset)) return false;
    auto [end, ec] = std::from_chars(tokens[3].data(), tokens[3].data() + tokens[3].size(), wordCount, 16);
    if (ec != std::errc() || tokens.size() < 4 + 2 * static_cast<size_t>(wordCount)) return false;
    synset = ParseGloss(line.substr(bar + 3));
    for (std::uint32_t i = 0; i < wordCount; ++i) {
        std::string_view word = tokens[4 + 2 * i];
        // Adjectives may carry a syntactic marker: "galore(ip)".
        if (size_t paren = word.find('('); paren != std::string_view::npos) word = word.substr(0, paren);
        synset.words.emplace_back(word);
    }
    return true;
}

WordNetSynset ParseGloss(std::string_view gloss) {
    WordNetSynset out;
    gloss = Trim(gloss);
    // Examples are the quoted parts after the definition, each introduced by "; \"". A gloss
    // made of examples alone starts with the quote.
    size_t first = gloss.rfind('"', 0) == 0 ? 0 : gloss.find("; \"");
    out.gloss = std::string(Trim(gloss.substr(0, first)));
    if (first == std::string_view::npos) return out;
    std::string_view rest = gloss.substr(first);
    while (!rest.empty()) {
        size_t next = rest.find("; \"", 1);
        std::string_view part = Trim(rest.substr(0, next));
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
        if (!part.empty() && part.front() == '"') part.remove_prefix(1);
        // A closing quote may be followed by an attribution ("..." - Shakespeare).
        size_t close = part.rfind('"');
        std::string example(part.substr(0, close));
        if (close != std::string_view::npos) {
            std::string_view tail = Trim(part.substr(close + 1));
            if (!tail.empty()) example += " " + std::string(tail);
        }
        if (!example.empty()) out.examples.push_back(std::move(example));
    }
    return out;
}

const std::vector<std::uint32_t>* WordNetPart::Senses(const std::string& lemma) const {
    auto it = lemmas.find(lemma);
    return it == lemmas.end() ? nullptr : &it->second;
}

const WordNetSynset* WordNetPart::Synset(std::uint32_t offset) const {
    auto it = synsets.find(offset);
    return it == synsets.end() ? nullptr : &it->second;
}

std::vector<std::string> WordNetPart::BaseForms(const std::string& word) const {
    std::vector<std::string> out;
    // An irregular form (geese, ran, bigger) is looked up in the exception list only: the suffix
    // rules are not tried on it, as the database's own morphology does.
    if (auto it = exceptions.find(word); it != exceptions.end()) {
        for (const auto& base : it->second) {
            if (base != word && IsPlainWord(base) && Senses(base) != nullptr &&
                std::find(out.begin(), out.end(), base) == out.end()) {
                out.push_back(base);
            }
        }
        return out;
    }
    std::span<const Detachment> rules;
    std::string stem = word;
    std::string_view keep;
    switch (wordClass) {
        case WordClass::Noun:
            // "spoonsful" detaches inside, before its "ful"; a word ending in "ss" is no plural.
            if (EndsWith(word, "ful")) {
                stem = word.substr(0, word.size() - 3);
                keep = "ful";
            } else if (EndsWith(word, "ss") || word.size() <= 2) {
                return out;
            }
            rules = kNounRules;
            break;
        case WordClass::Verb: rules = kVerbRules; break;
        case WordClass::Adjective: rules = kAdjectiveRules; break;
        case WordClass::Adverb: return out;
    }
    for (const auto& rule : rules) {
        if (!EndsWith(stem, rule.suffix)) continue;
        std::string base = stem.substr(0, stem.size() - rule.suffix.size());
        base += rule.ending;
        base += keep;
        if (base != word && Senses(base) != nullptr) {
            out.push_back(std::move(base));
            break;
        }
    }
    return out;
}

std::optional<WordNetData> WordNetData::Load(const std::string& dir, std::string& error) {
    WordNetData data;
    const std::pair<const char*, WordClass> files[] = {{"noun", WordClass::Noun},
                                                       {"verb", WordClass::Verb},
                                                       {"adj", WordClass::Adjective},
                                                       {"adv", WordClass::Adverb}};
    for (const auto& [name, wordClass] : files) {
        WordNetPart& part = data.parts[static_cast<int>(wordClass) - 1];
        part.wordClass = wordClass;
        const std::string indexPath = dir + "/index." + name;
        const std::string dataPath = dir + "/data." + name;
        const std::string excPath = dir + "/" + name + ".exc";
        auto indexText = ReadTextFile(indexPath);
        auto dataText = ReadTextFile(dataPath);
        auto excText = ReadTextFile(excPath);
        if (!indexText || !dataText || !excText) {
            error = "cannot read " + (!indexText ? indexPath : !dataText ? dataPath : excPath);
            return std::nullopt;
        }
        size_t lineNumber = 0;
        ForEachLine(*dataText, [&](std::string_view line) {
            ++lineNumber;
            std::uint32_t offset = 0;
            WordNetSynset synset;
            if (!ParseSynsetLine(line, offset, synset)) {
                if (error.empty()) error = dataPath + ": unreadable synset line " + std::to_string(lineNumber);
                return;
            }
            part.synsets.emplace(offset, std::move(synset));
        });
        lineNumber = 0;
        ForEachLine(*indexText, [&](std::string_view line) {
            ++lineNumber;
            const auto tokens = Tokens(line);
            // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
            std::uint32_t synsetCount = 0, pointerCount = 0;
            bool ok = tokens.size() >= 4 && ParseNumber(tokens[2], synsetCount) && ParseNumber(tokens[3], pointerCount);
            const size_t firstOffset = 4 + static_cast<size_t>(pointerCount) + 2;
            ok = ok && tokens.size() == firstOffset + synsetCount;
            if (!ok) {
                if (error.empty()) error = indexPath + ": unreadable index line " + std::to_string(lineNumber);
                return;
            }
            if (!IsPlainWord(tokens[0])) return;
            std::vector<std::uint32_t> offsets;
            for (size_t i = firstOffset; i < tokens.size(); ++i) {
                std::uint32_t offset = 0;
                if (!ParseNumber(tokens[i], offset) || part.synsets.count(offset) == 0) {
                    if (error.empty()) {
                        error = indexPath + ": line " + std::to_string(lineNumber) + " names a synset " +
                                std::string(tokens[i]) + " that " + dataPath + " lacks";
                    }
                    return;
                }
                offsets.push_back(offset);
            }
            part.lemmas.emplace(std::string(tokens[0]), std::move(offsets));
        });
        ForEachLine(*excText, [&](std::string_view line) {
            const auto tokens = Tokens(line);
            if (tokens.size() < 2 || !IsPlainWord(tokens[0])) return;
            auto& bases = part.exceptions[std::string(tokens[0])];
            for (size_t i = 1; i < tokens.size(); ++i) bases.emplace_back(tokens[i]);
        });
        if (!error.empty()) return std::nullopt;
        FilterShortLemmas(wordClass, part.lemmas, part.synsets);
    }
    return data;
}

}  // namespace ContentTools
