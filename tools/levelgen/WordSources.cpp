#include "levelgen/WordSources.h"

#include <algorithm>
#include <set>

namespace ContentTools {

namespace {

// Inflection endings and their replacements, per part of speech, as the lexical database's own
// morphology applies them.
struct Detachment {
    const char* suffix;
    const char* ending;
};
const std::vector<Detachment> kNounRules{{"s", ""},      {"ses", "s"},   {"xes", "x"},   {"zes", "z"},
                                         {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
const std::vector<Detachment> kVerbRules{{"s", ""},   {"ies", "y"}, {"es", "e"},  {"es", ""},
                                         {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
const std::vector<Detachment> kAdjRules{{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};

template <typename Fn>
void ForEachLine(const std::string& text, Fn fn) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string_view line(text.data() + pos, nl - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        fn(line);
        pos = nl + 1;
    }
}

bool Detaches(const std::string& word, const std::vector<Detachment>& rules,
              const std::unordered_set<std::string>& lemmas) {
    for (const auto& rule : rules) {
        std::string_view suffix(rule.suffix);
        if (word.size() > suffix.size() && word.compare(word.size() - suffix.size(), suffix.size(), suffix) == 0) {
            std::string base = word.substr(0, word.size() - suffix.size()) + rule.ending;
            if (lemmas.count(base) != 0) return true;
        }
    }
    return false;
}

}  // namespace

std::optional<WordNetIndex> WordNetIndex::Load(const std::string& dir, std::string& error) {
    WordNetIndex index;
    const std::pair<const char*, PartOfSpeech*> parts[] = {
        {"noun", &index.noun}, {"verb", &index.verb}, {"adj", &index.adj}, {"adv", &index.adv}};
    for (const auto& part : parts) {
        const char* name = part.first;
        PartOfSpeech* pos = part.second;
        auto indexText = ReadTextFile(dir + "/index." + name);
        auto excText = ReadTextFile(dir + "/" + name + ".exc");
        if (!indexText || !excText) {
            error = "cannot read the lexical database in " + dir + " (index." + name + ", " + name + ".exc)";
            return std::nullopt;
        }
        ForEachLine(*indexText, [&](std::string_view line) {
            // The licence header lines start with spaces.
            if (line.empty() || line[0] == ' ') return;
            size_t sp = line.find(' ');
            pos->lemmas.emplace(line.substr(0, sp));
        });
        ForEachLine(*excText, [&](std::string_view line) {
            size_t sp = line.find(' ');
            if (sp == std::string_view::npos) return;
            std::string inflected(line.substr(0, sp));
            auto& bases = pos->exceptions[inflected];
            while (sp != std::string_view::npos) {
                size_t next = line.find(' ', sp + 1);
                auto base =
                    line.substr(sp + 1, next == std::string_view::npos ? std::string_view::npos : next - sp - 1);
                if (!base.empty()) bases.emplace_back(base);
                sp = next;
            }
        });
    }
    return index;
}

WordForm WordNetIndex::Classify(const std::string& word) const {
    for (const PartOfSpeech* pos : {&noun, &verb, &adj, &adv}) {
        if (pos->lemmas.count(word) != 0) return WordForm::Lemma;
    }
    auto viaException = [&](const PartOfSpeech& pos) {
        auto it = pos.exceptions.find(word);
        if (it == pos.exceptions.end()) return false;
        return std::any_of(it->second.begin(), it->second.end(),
                           [&](const std::string& base) { return pos.lemmas.count(base) != 0; });
    };
    if (viaException(noun) || viaException(verb) || viaException(adv) || Detaches(word, kNounRules, noun.lemmas) ||
        Detaches(word, kVerbRules, verb.lemmas)) {
        return WordForm::Inflection;
    }
    if (viaException(adj) || Detaches(word, kAdjRules, adj.lemmas)) return WordForm::Comparative;
    return WordForm::Undefined;
}

std::optional<SourceWords> ReadWordSources(const WordSourcePaths& paths, const Blocklist& blocklist,
                                           std::string& error) {
    auto wordnet = WordNetIndex::Load(paths.wordnetDir, error);
    if (!wordnet) return std::nullopt;

    SourceWords out;
    std::set<std::string> dictionary;
    // Proper names, abbreviations and contractions are separate lists and are simply not read;
    // the variant spellings are left out too.
    const int sizes[] = {10, 20, 35, 40, 50, 55, 60, 70};
    for (const char* list : {"english", "american", "british"}) {
        for (int size : sizes) {
            std::string path = paths.scowlDir + "/" + list + "-words." + std::to_string(size);
            auto text = ReadTextFile(path);
            if (!text) {
                error = "cannot read word list " + path;
                return std::nullopt;
            }
            const bool common = size <= 35 && std::string(list) != "british";
            ForEachLine(*text, [&](std::string_view line) {
                if (!IsLowerAlphaWord(line)) return;
                std::string word(line);
                if (!blocklist.IsBlocked(word)) dictionary.insert(word);
                if (common) out.vocabulary.Add(word, VocabularyEntry{size, WordForm::Undefined});
            });
        }
    }
    for (const auto& [word, entry] : out.vocabulary.Entries()) {
        out.vocabulary.Add(word, VocabularyEntry{entry.scowlSize, wordnet->Classify(word)});
    }
    out.dictionary.assign(dictionary.begin(), dictionary.end());
    return out;
}

std::string DictionaryText(const std::vector<std::string>& words) {
    std::string text;
    text.reserve(words.size() * 9);
    for (const auto& w : words) {
        text += w;
        text += '\n';
    }
    return text;
}

}  // namespace ContentTools
