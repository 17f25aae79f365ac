#pragma once

#include <string>
#include <vector>

namespace Lexiweave {

// The numbers are those of the definitions file: the lexical database's four, then the classes of
// the hand-written definitions of common words it lacks (his, from, because, oops).
enum class PartOfSpeech {
    Noun = 1,
    Verb = 2,
    Adjective = 3,
    Adverb = 4,
    Determiner = 5,
    Pronoun = 6,
    Preposition = 7,
    Conjunction = 8,
    Interjection = 9,
};

// "noun", "verb", "adjective", "adverb", "determiner", ...
const char* PartOfSpeechName(PartOfSpeech partOfSpeech);

struct WordSense {
    std::string gloss;
    std::string example;  // empty where the lexical database has none
};

// The senses of one lemma as one part of speech, most frequent first.
struct SenseGroup {
    PartOfSpeech partOfSpeech = PartOfSpeech::Noun;
    std::string lemma;
    std::vector<WordSense> senses;
};

// What a definition card shows for a word.
struct WordDefinition {
    std::string word;                    // as it was asked for
    std::vector<std::string> baseForms;  // lemmas other than the word itself whose senses are shown (GOATS -> goat)
    std::vector<SenseGroup> groups;      // the most used reading first (by the dictionary's tag counts)

    // No definition: the card says so.
    bool IsEmpty() const { return groups.empty(); }
};

}  // namespace Lexiweave
