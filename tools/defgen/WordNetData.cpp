#include "defgen/WordNetData.h"

#include "contentcheck/WordLists.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <initializer_list>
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
// as the base of a longer word. As an adjective it is always a roman numeral or a symbol ("lest"
// is not the superlative of l = fifty), so those senses are dropped.
constexpr size_t kShortLemmaLength = 2;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The runs of letters of a text, lower-cased: "Tom, Uncle_Tom" -> tom, uncle, tom.
std::vector<std::string> LetterRuns(std::string_view text) {
    std::vector<std::string> out;
    std::string run;
    for (char c : text) {
        if (IsLetter(c)) {
            run += LowerChar(c);
        } else if (!run.empty()) {
            out.push_back(std::move(run));
            run.clear();
        }
    }
    if (!run.empty()) out.push_back(std::move(run));
    return out;
}

bool OneOf(std::string_view word, std::initializer_list<std::string_view> set) {
    return std::find(set.begin(), set.end(), word) != set.end();
}

// The key of a lemma's sense in the count list: lemma%type:file:id:head:headid, where a satellite
// names the first word of its head synset.
std::string SenseKey(const std::string& lemma, WordClass wordClass, const WordNetSynset& synset, size_t wordIndex,
                     const std::unordered_map<std::uint32_t, WordNetSynset>& synsets) {
    auto twoDigits = [](int n) {
        std::string s = std::to_string(n);
        return s.size() < 2 ? "0" + s : s;
    };
    const int type = synset.satellite ? 5 : static_cast<int>(wordClass);
    std::string key = lemma + "%" + std::to_string(type) + ":" + twoDigits(synset.lexFile) + ":" +
                      twoDigits(synset.lexIds[wordIndex]) + ":";
    if (synset.satellite) {
        auto head = synsets.find(synset.head);
        if (head != synsets.end() && !head->second.words.empty()) {
            std::string headWord;
            for (char c : head->second.words.front()) headWord += LowerChar(c);
            key += headWord + ":" + twoDigits(head->second.lexIds.front());
        }
    } else {
        key += ":";
    }
    return key;
}

// The count list: "sense_key sense_number tag_count" a line.
std::unordered_map<std::string, std::uint32_t> ParseCountList(std::string_view text) {
    std::unordered_map<std::string, std::uint32_t> counts;
    ForEachLine(text, [&](std::string_view line) {
        const auto tokens = Tokens(line);
        std::uint32_t count = 0;
        if (tokens.size() == 3 && ParseNumber(tokens[2], count)) counts.emplace(std::string(tokens[0]), count);
    });
    return counts;
}

}  // namespace

std::string MendQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find('`', pos);
        if (open == std::string_view::npos) break;
        // The quote closes at the first apostrophe that no letter follows, before any other backtick.
        size_t close = std::string_view::npos;
        for (size_t at = open + 1; at < text.size() && text[at] != '`'; ++at) {
            if (text[at] == '\'' && at > open + 1 && (at + 1 == text.size() || !IsLetter(text[at + 1]))) {
                close = at;
                break;
            }
        }
        if (close == std::string_view::npos) {
            out.append(text.substr(pos, open + 1 - pos));
            pos = open + 1;
            continue;
        }
        out.append(text.substr(pos, open - pos));
        out += "\u2018";
        out.append(text.substr(open + 1, close - open - 1));
        out += "\u2019";
        pos = close + 1;
    }
    out.append(text.substr(std::min(pos, text.size())));
    return out;
}

bool IsOffensiveGloss(std::string_view definition) {
    // A usage label in front: "(ethnic slur)", "(offensive British slang)", "(sometimes offensive)".
    if (!definition.empty() && definition.front() == '(') {
        const size_t close = definition.find(')');
        if (close != std::string_view::npos) {
            for (const auto& word : LetterRuns(definition.substr(1, close - 1))) {
                if (OneOf(word, {"slur", "offensive", "obscene", "vulgar", "derogatory", "disparaging"})) return true;
            }
        }
    }
    // Or a definition that says what kind of term the sense is: "offensive term for", "obscene
    // words for", "offensive and derogatory name for", "insulting terms of address for", "term of
    // abuse", "now considered offensive". A gloss that only talks about such words ("an
    // inoffensive expression that is substituted for one that is considered offensive") is no
    // such term itself and stays.
    const auto t = LetterRuns(definition);
    auto at = [&](size_t i) { return i < t.size() ? std::string_view(t[i]) : std::string_view(); };
    for (size_t i = 0; i < t.size(); ++i) {
        if (OneOf(t[i], {"offensive", "derogatory", "disparaging", "pejorative", "obscene", "vulgar", "insulting",
                         "abusive"})) {
            const size_t noun = at(i + 1) == "and" ? i + 3 : i + 1;
            if (OneOf(at(noun),
                      {"term", "terms", "name", "names", "word", "words", "slang", "expression", "expressions"})) {
                if (at(noun + 1) == "for") return true;
                if (at(noun + 1) == "of" && at(noun + 2) == "address" && at(noun + 3) == "for") return true;
            }
        }
        if ((t[i] == "term" || t[i] == "terms") && at(i + 1) == "of" && at(i + 2) == "abuse") return true;
        if (t[i] == "now" && at(i + 1) == "considered" && at(i + 2) == "offensive") return true;
        if (t[i] == "ethnic" && at(i + 1) == "slur") return true;
    }
    return false;
}

bool UsesBlockedWord(std::string_view text, const Blocklist& blocklist) {
    for (const auto& word : LetterRuns(text)) {
        if (blocklist.IsBlocked(word)) return true;
    }
    return false;
}

bool IsPlainWord(std::string_view word) {
    if (word.empty()) return false;
    for (char c : word) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

bool ParseSynsetLine(std::string_view line, std::uint32_t& offset, WordNetSynset& synset) {
    // synset_offset lex_filenum ss_type w_cnt word lex_id [word lex_id...] p_cnt [ptr...] ... | gloss
    const size_t bar = line.find(" | ");
    if (bar == std::string_view::npos) return false;
    const auto tokens = Tokens(line.substr(0, bar));
    std::uint32_t lexFile = 0, wordCount = 0, pointerCount = 0;
    if (tokens.size() < 4 || !ParseNumber(tokens[0], offset) || !ParseNumber(tokens[1], lexFile)) return false;
    auto [end, ec] = std::from_chars(tokens[3].data(), tokens[3].data() + tokens[3].size(), wordCount, 16);
    const size_t pointers = 4 + 2 * static_cast<size_t>(wordCount);
    if (ec != std::errc() || tokens.size() <= pointers || !ParseNumber(tokens[pointers], pointerCount) ||
        tokens.size() < pointers + 1 + 4 * static_cast<size_t>(pointerCount)) {
        return false;
    }
    synset = ParseGloss(line.substr(bar + 3));
    synset.lexFile = static_cast<int>(lexFile);
    synset.satellite = tokens[2] == "s";
    for (std::uint32_t i = 0; i < wordCount; ++i) {
        std::string_view word = tokens[4 + 2 * i];
        // Adjectives may carry a syntactic marker: "galore(ip)".
        if (size_t paren = word.find('('); paren != std::string_view::npos) word = word.substr(0, paren);
        std::uint32_t lexId = 0;
        const std::string_view id = tokens[5 + 2 * i];
        if (std::from_chars(id.data(), id.data() + id.size(), lexId, 16).ec != std::errc()) return false;
        synset.words.emplace_back(word);
        synset.lexIds.push_back(static_cast<int>(lexId));
    }
    // pointer_symbol synset_offset pos source/target; a satellite's "&" names its head.
    for (std::uint32_t i = 0; i < pointerCount; ++i) {
        const size_t at = pointers + 1 + 4 * static_cast<size_t>(i);
        std::uint32_t target = 0;
        if ((tokens[at] == "&" || tokens[at] == ";u") && !ParseNumber(tokens[at + 1], target)) return false;
        if (synset.satellite && tokens[at] == "&") synset.head = target;
        if (tokens[at] == ";u" && tokens[at + 2] == "n") synset.usageDomains.push_back(target);
    }
    return true;
}

WordNetSynset ParseGloss(std::string_view gloss) {
    WordNetSynset out;
    gloss = Trim(gloss);
    // Examples are the quoted parts after the definition, each introduced by "; \"". A gloss
    // made of examples alone starts with the quote.
    size_t first = gloss.rfind('"', 0) == 0 ? 0 : gloss.find("; \"");
    out.gloss = MendQuotes(Trim(gloss.substr(0, first)));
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
        if (!example.empty()) out.examples.push_back(MendQuotes(example));
    }
    return out;
}

const std::vector<WordNetSense>* WordNetPart::Senses(const std::string& lemma) const {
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
        case WordClass::Adverb:
        case WordClass::Determiner:
        case WordClass::Pronoun:
        case WordClass::Preposition:
        case WordClass::Conjunction:
        case WordClass::Interjection: return out;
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
    for (int i = 0; i < kWordClassCount; ++i) data.parts[i].wordClass = static_cast<WordClass>(i + 1);
    const std::string countPath = dir + "/cntlist.rev";
    auto countText = ReadTextFile(countPath);
    if (!countText) {
        error = "cannot read " + countPath;
        return std::nullopt;
    }
    const auto tagCounts = ParseCountList(*countText);
    // The database files a few senses under the usage domain "obscenity, smut, vulgarism, filth,
    // dirty_word" ("slang for sexual intercourse"), without saying so in the gloss.
    std::vector<std::uint32_t> obscenity;
    const std::pair<const char*, WordClass> files[] = {{"noun", WordClass::Noun},
                                                       {"verb", WordClass::Verb},
                                                       {"adj", WordClass::Adjective},
                                                       {"adv", WordClass::Adverb}};
    for (const auto& file : files) {
        // Named, not bound: the lambdas below use the class, and Clang 14 cannot capture a binding.
        const auto& name = file.first;
        const WordClass wordClass = file.second;
        WordNetPart& part = data.parts[static_cast<int>(wordClass) - 1];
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
            // An example that calls a word vulgar slang is no example a card shows.
            data.dropped.offensiveExamples += std::erase_if(synset.examples, IsOffensiveGloss);
            part.synsets.emplace(offset, std::move(synset));
        });
        if (wordClass == WordClass::Noun) {
            for (const auto& [offset, synset] : part.synsets) {
                if (std::find(synset.words.begin(), synset.words.end(), "vulgarism") != synset.words.end()) {
                    obscenity.push_back(offset);
                }
            }
        }
        auto isObscene = [&](const WordNetSynset& synset) {
            return std::any_of(synset.usageDomains.begin(), synset.usageDomains.end(), [&](std::uint32_t domain) {
                return std::find(obscenity.begin(), obscenity.end(), domain) != obscenity.end();
            });
        };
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
            const std::string lemma(tokens[0]);
            std::vector<WordNetSense> senses;
            for (size_t i = firstOffset; i < tokens.size(); ++i) {
                std::uint32_t offset = 0;
                auto synset = ParseNumber(tokens[i], offset) ? part.synsets.find(offset) : part.synsets.end();
                if (synset == part.synsets.end()) {
                    if (error.empty()) {
                        error = indexPath + ": line " + std::to_string(lineNumber) + " names a synset " +
                                std::string(tokens[i]) + " that " + dataPath + " lacks";
                    }
                    return;
                }
                // Only a sense in which the synset writes the lemma as it is, in lower case, belongs
                // to a lower-case word: "sue" is not Eugene Sue, "does" is not the DOE, "ewe" not
                // the Ewe of Benin. The count list knows the sense by that spelling.
                const auto& words = synset->second.words;
                const auto own = std::find(words.begin(), words.end(), lemma);
                if (own == words.end()) {
                    ++data.dropped.properNouns;
                    continue;
                }
                if (wordClass == WordClass::Adjective && lemma.size() <= kShortLemmaLength) {
                    ++data.dropped.shortLemmas;
                    continue;
                }
                if (IsOffensiveGloss(synset->second.gloss) || isObscene(synset->second)) {
                    ++data.dropped.offensive;
                    continue;
                }
                const auto key =
                    SenseKey(lemma, wordClass, synset->second, static_cast<size_t>(own - words.begin()), part.synsets);
                const auto count = tagCounts.find(key);
                senses.push_back({offset, count == tagCounts.end() ? 0u : count->second});
            }
            if (!senses.empty()) part.lemmas.emplace(lemma, std::move(senses));
        });
        ForEachLine(*excText, [&](std::string_view line) {
            const auto tokens = Tokens(line);
            if (tokens.size() < 2 || !IsPlainWord(tokens[0])) return;
            auto& bases = part.exceptions[std::string(tokens[0])];
            for (size_t i = 1; i < tokens.size(); ++i) bases.emplace_back(tokens[i]);
        });
        if (!error.empty()) return std::nullopt;
    }
    return data;
}

void WordNetData::DropSenses(WordClass wordClass,
                             const std::function<bool(const std::string& lemma, const WordNetSynset&)>& drop,
                             size_t& count) {
    WordNetPart& part = parts[static_cast<int>(wordClass) - 1];
    for (auto it = part.lemmas.begin(); it != part.lemmas.end();) {
        count += std::erase_if(
            it->second, [&](const WordNetSense& sense) { return drop(it->first, part.synsets.at(sense.offset)); });
        it = it->second.empty() ? part.lemmas.erase(it) : std::next(it);
    }
}

bool WordNetData::HasCleanReading(const std::string& word, const Blocklist& blocklist) const {
    for (const WordNetPart& part : parts) {
        std::vector<std::string> lemmas = part.BaseForms(word);
        if (part.Senses(word) != nullptr) lemmas.push_back(word);
        for (const auto& lemma : lemmas) {
            for (const auto& sense : *part.Senses(lemma)) {
                if (!UsesBlockedWord(part.Synset(sense.offset)->gloss, blocklist)) return true;
            }
        }
    }
    return false;
}

void WordNetData::DropBlockedWords(const Blocklist& blocklist) {
    // Judged once per word, on the database as it was read, so the order of the drops changes nothing.
    std::unordered_map<std::string, bool> vulgar;
    auto isVulgar = [&](const std::string& word) {
        auto it = vulgar.find(word);
        if (it != vulgar.end()) return it->second;
        const bool result = blocklist.IsBlocked(word) && !HasCleanReading(word, blocklist);
        vulgar.emplace(word, result);
        return result;
    };
    auto usesVulgarWord = [&](std::string_view text) {
        const auto words = LetterRuns(text);
        return std::any_of(words.begin(), words.end(), isVulgar);
    };
    for (const WordNetPart& part : parts) {
        for (const auto& [offset, synset] : part.synsets) {
            usesVulgarWord(synset.gloss);
            for (const auto& example : synset.examples) usesVulgarWord(example);
        }
    }
    for (WordNetPart& part : parts) {
        for (auto& [offset, synset] : part.synsets) {
            dropped.blockedExamples += std::erase_if(synset.examples, usesVulgarWord);
        }
        DropSenses(
            part.wordClass,
            [&](const std::string&, const WordNetSynset& synset) { return usesVulgarWord(synset.gloss); },
            dropped.blockedGlosses);
    }
}

namespace {

constexpr std::string_view kWordClassNames[kWordClassCount] = {
    "noun", "verb", "adjective", "adverb", "determiner", "pronoun", "preposition", "conjunction", "interjection"};

std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// Offsets of the supplement's synsets sit above every offset of the database's data files (byte
// positions in files far smaller than this), so the two never meet in a part.
constexpr std::uint32_t kSupplementOffsets = 0xF0000000u;

}  // namespace

std::optional<WordClass> WordClassNamed(std::string_view name) {
    for (int i = 0; i < kWordClassCount; ++i) {
        if (kWordClassNames[i] == name) return static_cast<WordClass>(i + 1);
    }
    return std::nullopt;
}

std::optional<std::vector<SupplementEntry>> ParseSupplement(std::string_view text, std::string& error) {
    std::vector<SupplementEntry> entries;
    size_t lineNumber = 0;
    for (size_t pos = 0; pos < text.size();) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const auto fields = SplitTabs(line);
        const auto wordClass = fields.size() >= 2 ? WordClassNamed(fields[1]) : std::nullopt;
        const bool fits = (fields.size() == 3 || fields.size() == 4) && IsPlainWord(fields[0]) && wordClass &&
                          !fields[2].empty() && (fields.size() == 3 || !fields[3].empty());
        if (!fits) {
            error = "line " + std::to_string(lineNumber) +
                    " is not word<TAB>class<TAB>definition[<TAB>example] with a lower-case word and a known class";
            return std::nullopt;
        }
        entries.push_back({std::string(fields[0]), *wordClass, std::string(fields[2]),
                           fields.size() == 4 ? std::string(fields[3]) : std::string()});
    }
    return entries;
}

bool WordNetData::AddSupplement(const std::vector<SupplementEntry>& entries, std::string& error) {
    // Judged on the database alone, so a word with two lines (his as a determiner and a pronoun)
    // gets both.
    auto definedByDatabase = [&](const std::string& word) {
        for (const WordNetPart& part : parts) {
            if (part.Senses(word) != nullptr || !part.BaseForms(word).empty()) return true;
        }
        return false;
    };
    for (const SupplementEntry& entry : entries) {
        if (definedByDatabase(entry.word)) {
            error =
                "the supplement defines '" + entry.word + "', which the database defines already: take its line out";
            return false;
        }
    }
    std::uint32_t next = kSupplementOffsets;
    for (const SupplementEntry& entry : entries) {
        WordNetPart& part = parts[static_cast<int>(entry.wordClass) - 1];
        WordNetSynset synset;
        synset.words = {entry.word};
        synset.gloss = entry.gloss;
        if (!entry.example.empty()) synset.examples = {entry.example};
        part.synsets.emplace(next, std::move(synset));
        part.lemmas[entry.word].push_back({next, 0});
        ++next;
    }
    return true;
}

}  // namespace ContentTools
