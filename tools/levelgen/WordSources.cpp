#include "levelgen/WordSources.h"

#include <algorithm>
#include <set>

#include "game/content/LevelGenerator.h"

namespace ContentTools {

namespace {

constexpr size_t kMaxWordLength = static_cast<size_t>(Lexiweave::LevelGenerator::kMaxLetters);

// Passes on each line without its LF or CRLF end, empty lines included. The views point into text,
// so fn must copy what it keeps.
template <typename Fn>
void ForEachLine(const std::string& text, Fn fn) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        // A last line without a newline still counts; pos then lands past the end and stops the
        // loop.
        if (nl == std::string::npos) nl = text.size();
        std::string_view line(text.data() + pos, nl - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        fn(line);
        pos = nl + 1;
    }
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The kind of an irregular form from the exception lists, by its ending (an ending of no rule,
// like "geese" or "went", is the part of speech's first kind: a plural or a past).
Inflection KindOfIrregular(std::string_view form, const char* partOfSpeech) {
    const std::string pos(partOfSpeech);
    if (pos == "adj" || pos == "adv") return EndsWith(form, "st") ? Inflection::Superlative : Inflection::Comparative;
    if (pos == "verb") {
        if (EndsWith(form, "ing")) return Inflection::Gerund;
        if (EndsWith(form, "s") && !EndsWith(form, "ss")) return Inflection::Plural;
        return Inflection::Past;
    }
    return Inflection::Plural;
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
                if (!base.empty()) {
                    bases.emplace_back(base);
                    pos->irregular[static_cast<int>(KindOfIrregular(inflected, name))].emplace(base);
                }
                sp = next;
            }
        });
    }
    // Sense keys "lemma%T:..." with T the synset type (1 noun, 2 verb, 3 adjective, 4 adverb,
    // 5 adjective satellite), then the sense number and the tag count.
    auto counts = ReadTextFile(dir + "/cntlist.rev");
    if (!counts) {
        error = "cannot read the sense tag counts " + dir + "/cntlist.rev";
        return std::nullopt;
    }
    PartOfSpeech* byType[] = {nullptr, &index.noun, &index.verb, &index.adj, &index.adv, &index.adj};
    ForEachLine(*counts, [&](std::string_view line) {
        const size_t percent = line.find('%');
        const size_t last = line.rfind(' ');
        if (percent == std::string_view::npos || last == std::string_view::npos || percent + 1 >= line.size()) return;
        const int type = line[percent + 1] - '0';
        if (type < 1 || type > 5) return;
        int count = 0;
        for (char c : line.substr(last + 1)) {
            if (c < '0' || c > '9') return;
            count = count * 10 + (c - '0');
        }
        byType[type]->tags[std::string(line.substr(0, percent))] += count;
    });
    return index;
}

int WordNetIndex::FormOf(const std::string& word, const PartOfSpeech& pos, const std::vector<Inflection>& kinds) const {
    auto tagsOf = [&](const std::string& base) {
        auto it = pos.tags.find(base);
        return it == pos.tags.end() ? 0 : it->second;
    };
    int best = -1;
    if (auto it = pos.exceptions.find(word); it != pos.exceptions.end()) {
        for (const auto& base : it->second) {
            if (pos.lemmas.count(base) != 0) best = std::max(best, tagsOf(base));
        }
    }
    // The bases the spelling rules could have made the word from: up to four letters off, with
    // a silent e, a y or an ie put back.
    for (size_t cut = 1; cut <= 4 && cut < word.size(); ++cut) {
        const std::string stem = word.substr(0, word.size() - cut);
        for (const std::string& base : {stem, stem + "e", stem + "y", stem + "ie"}) {
            if (pos.lemmas.count(base) == 0) continue;
            for (Inflection kind : kinds) {
                if (pos.irregular[static_cast<int>(kind)].count(base) != 0) continue;
                const auto forms = RegularForms(base, kind);
                if (std::find(forms.begin(), forms.end(), word) != forms.end()) best = std::max(best, tagsOf(base));
            }
        }
    }
    // The plurals of the -man compounds ("airmen"), which the database's own morphology reads.
    if (std::find(kinds.begin(), kinds.end(), Inflection::Plural) != kinds.end() && &pos == &noun &&
        EndsWith(word, "men")) {
        const std::string base = word.substr(0, word.size() - 3) + "man";
        if (pos.lemmas.count(base) != 0) best = std::max(best, tagsOf(base));
    }
    return best;
}

WordNetFacts WordNetIndex::Facts(const std::string& word) const {
    WordNetFacts facts;
    int lemmaTags = -1;
    for (const PartOfSpeech* pos : {&noun, &verb, &adj, &adv}) {
        if (pos->lemmas.count(word) == 0) continue;
        auto it = pos->tags.find(word);
        lemmaTags = std::max(lemmaTags, 0) + (it == pos->tags.end() ? 0 : it->second);
    }
    const int inflected = std::max(FormOf(word, noun, {Inflection::Plural}),
                                   FormOf(word, verb, {Inflection::Plural, Inflection::Past, Inflection::Gerund}));
    // "surer" and "harder" compare an adverb as much as an adjective.
    const int compared = std::max(FormOf(word, adj, {Inflection::Comparative, Inflection::Superlative}),
                                  FormOf(word, adv, {Inflection::Comparative, Inflection::Superlative}));
    if (lemmaTags >= 0) facts.form = WordForm::Lemma;
    else if (inflected >= 0) facts.form = WordForm::Inflection;
    else if (compared >= 0) facts.form = WordForm::Comparative;
    // A comparative reading counts only for a word that is nothing else: "blither" is the verb
    // the texts never use before it is "more blithe".
    facts.tags = std::max({facts.form == WordForm::Comparative ? compared : std::max(lemmaTags, inflected), 0});
    return facts;
}

std::optional<std::string> WithoutAccents(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c);
            continue;
        }
        // The lower-case Latin-1 letters with accents are C3 A0 to C3 BF in UTF-8.
        if (c != 0xC3 || i + 1 >= utf8.size()) return std::nullopt;
        const unsigned char d = static_cast<unsigned char>(utf8[++i]);
        static const char* const kPlain = "aaaaaaaceeeeiiiidnooooo/ouuuuyty";
        if (d < 0xA0 || d > 0xBF || kPlain[d - 0xA0] == '/' || d == 0xA6 || d == 0xB0 || d == 0xBE) return std::nullopt;
        out += kPlain[d - 0xA0];
    }
    return out;
}

std::optional<SourceWords> ReadWordSources(const WordSourcePaths& paths, const Blocklist& blocklist,
                                           std::string& error) {
    auto wordnet = WordNetIndex::Load(paths.wordnetDir, error);
    if (!wordnet) return std::nullopt;

    SourceWords out;
    std::set<std::string> dictionary;
    auto read = [&](const std::string& list, int size, auto fn) {
        std::string path = paths.scowlDir + "/" + list + "-words." + std::to_string(size);
        auto text = ReadTextFile(path);
        if (!text) {
            error = "cannot read word list " + path;
            return false;
        }
        ForEachLine(*text, fn);
        return true;
    };
    auto accept = [&](const std::string& word) {
        if (word.size() <= kMaxWordLength && IsLowerAlphaWord(word) && !blocklist.IsBlocked(word)) {
            dictionary.insert(word);
        }
    };
    // Proper names, abbreviations and contractions are separate lists and are simply not read.
    const int sizes[] = {10, 20, 35, 40, 50, 55, 60, 70};
    for (const char* list : {"english", "american", "british"}) {
        for (int size : sizes) {
            const bool common = size <= 35 && std::string(list) != "british";
            const bool ok = read(list, size, [&](std::string_view line) {
                std::string word(line);
                if (!IsLowerAlphaWord(line)) {
                    // "café" is also written "cafe"; the lists keep only the accented spelling.
                    if (auto plain = WithoutAccents(line); plain && size <= 50) accept(*plain);
                    return;
                }
                if (word.size() > kMaxWordLength) return;
                // The largest lists hold the absurd along with the rare ("feuar", "erugo"): from
                // them only the words the tagged texts actually use.
                if (size <= 50 || wordnet->Facts(word).tags > 0) accept(word);
                if (common) {
                    const WordNetFacts facts = wordnet->Facts(word);
                    out.vocabulary.Add(word, VocabularyEntry{size, facts.form, facts.tags});
                }
            });
            if (!ok) return std::nullopt;
        }
    }
    // The common variant spellings SCOWL keeps apart ("donut", "yoghurt", "bandana").
    for (const char* list : {"variant_1", "variant_2", "british_variant_1", "british_variant_2"}) {
        for (int size : {10, 20, 35}) {
            if (!read(list, size, [&](std::string_view line) { accept(std::string(line)); })) return std::nullopt;
        }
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
