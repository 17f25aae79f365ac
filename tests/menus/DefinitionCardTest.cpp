// What the definition card says for the words of the shipped definitions file.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "framework/definitions/DefinitionStore.h"
#include "menus/DefinitionCardPopup.h"

using Lexiweave::DefinitionCardPopup;
using Lexiweave::DefinitionStore;
using Row = DefinitionCardPopup::Row;
using Kind = DefinitionCardPopup::Row::Kind;

namespace {

// Built from a compile-time folder macro, so the store tests read the real shipped data. Rewording
// an entry in that file can change the results here.
const std::string kShipped = std::string(LEXIWEAVE_RESOURCES_DIR) + "/" + DefinitionStore::kResourceName;

// Looks the word up and lays out its card in one go. A word without an entry still gives a card,
// holding only the no-definition note. The default limit is six senses; pass a larger one when
// rows further down matter.
std::vector<Row> Card(DefinitionStore& store, const char* word, int maxSenses = 6) {
    return DefinitionCardPopup::Compose(store.Lookup(word), maxSenses);
}

// Matches part of the text in rows of one kind, so a case can name a telling fragment without
// fixing the sense's number or full wording.
bool Has(const std::vector<Row>& rows, Kind kind, const std::string& part) {
    for (const Row& r : rows) {
        if (r.kind == kind && r.text.find(part) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

TEST(DefinitionCard, SaysWhatTheDictionaryHasForPlainAndInflectedWordsAndKindlyWhenItHasNothing) {
    DefinitionStore store(kShipped);
    // Stops here with the store's own error, rather than letting every case below fail on a
    // missing card.
    ASSERT_TRUE(store.IsOpen()) << store.LastError();
    struct Case {
        const char* word;
        std::vector<Row> first;  // the card's first rows
        const char* sense;       // part of a numbered sense further down
    };
    // A base form opens straight on its part of speech. An inflected form opens with a note naming
    // the base, and its heading repeats that base after the dot: "ran" gives "A form of run", then
    // the verb heading with "run". "GOATS" also shows that capitals make no difference.
    const Case cases[] = {
        {"goat", {{Kind::Heading, "noun"}}, "1. "},
        {"GOATS", {{Kind::Note, "A form of goat"}, {Kind::Heading, "noun \u00B7 goat"}}, "ruminants"},
        {"ran", {{Kind::Note, "A form of run"}, {Kind::Heading, "verb \u00B7 run"}}, "move fast"},
        {"slowly", {{Kind::Heading, "adverb"}}, "without speed"},
        // A function word the lexical database lacks has a hand-written definition.
        {"its", {{Kind::Heading, "determiner"}}, "belonging to"},
        {"lest", {{Kind::Heading, "conjunction"}}, "for fear that"},
        // No entry (slang neither source defines, a word the database lacks), or no word at all.
        {"kiddo", {{Kind::Note, DefinitionCardPopup::kNoDefinitionText}}, nullptr},
        {"zymoses", {{Kind::Note, DefinitionCardPopup::kNoDefinitionText}}, nullptr},
        {"ice cream", {{Kind::Note, DefinitionCardPopup::kNoDefinitionText}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const std::vector<Row> rows = Card(store, c.word);
        // Has to be fatal: the next line copies as many rows as the case lists, and a shorter card
        // would be read past its end.
        ASSERT_GE(rows.size(), c.first.size());
        EXPECT_EQ(std::vector<Row>(rows.begin(), rows.begin() + static_cast<long>(c.first.size())), c.first);
        if (c.sense) {
            EXPECT_TRUE(Has(rows, Kind::Sense, c.sense));
        } else {
            // A null sense marks a word with no definition, whose card must be the note and
            // nothing more.
            EXPECT_EQ(rows.size(), 1u);
        }
    }
    // An example follows its sense, in quotes.
    const std::vector<Row> bar = Card(store, "bar");
    // Fatal because rows 1 and 2 are indexed below.
    ASSERT_GE(bar.size(), 3u);
    EXPECT_EQ(bar[1].kind, Kind::Sense);
    EXPECT_EQ(bar[2].kind, Kind::Example);
    // A backward search from position 0 can match only at position 0, so this asks whether the
    // text starts with the opening curly quote.
    EXPECT_EQ(bar[2].text.rfind("\u201C", 0), 0u);
}

TEST(DefinitionCard, OpensOnTheReadingAPlayerMeansAndNeverOnASlurOrAProperNoun) {
    DefinitionStore store(kShipped);
    ASSERT_TRUE(store.IsOpen()) << store.LastError();
    struct Case {
        const char* word;
        std::vector<Row> first;  // the card's first rows, its first sense included
    };
    // Where a word is a form of two bases the note names both, as "do, doe", and the first heading
    // follows the one a player means. Cases without a sense row fix only the reading, not its
    // wording.
    const Case cases[] = {
        // Not Eugene Sue, the goddess Ate, the unit of area, Lashkar-e-Taiba, the Ewe of Benin or
        // the Department of Energy.
        {"sue",
         {{Kind::Heading, "verb"}, {Kind::Sense, "1. institute legal proceedings against; file a suit against"}}},
        {"ate",
         {{Kind::Note, "A form of eat"}, {Kind::Heading, "verb \u00B7 eat"}, {Kind::Sense, "1. take in solid food"}}},
        {"are", {{Kind::Note, "A form of be"}, {Kind::Heading, "verb \u00B7 be"}}},
        {"let", {{Kind::Heading, "verb"}}},
        {"ewe", {{Kind::Heading, "noun"}, {Kind::Sense, "1. female sheep"}}},
        {"does", {{Kind::Note, "A form of do, doe"}, {Kind::Heading, "verb \u00B7 do"}, {Kind::Sense, "1. engage in"}}},
        // Not a slur, and not a sexual sense first.
        {"taco", {{Kind::Heading, "noun"}, {Kind::Sense, "1. a tortilla rolled cupped around a filling"}}},
        {"tom", {{Kind::Heading, "noun"}, {Kind::Sense, "1. male cat"}}},
        {"come", {{Kind::Heading, "verb"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // A limit of 1000 instead of six keeps later senses on the card, so the unwanted words
        // below are looked for in them too.
        const std::vector<Row> rows = Card(store, c.word, 1000);
        ASSERT_GE(rows.size(), c.first.size());
        EXPECT_EQ(std::vector<Row>(rows.begin(), rows.begin() + static_cast<long>(c.first.size())), c.first);
        // Every kind of row is searched, since a note or an example could carry such a word as
        // well as a sense.
        for (const Row& r : rows) {
            EXPECT_EQ(r.text.find("slur"), std::string::npos) << r.text;
            EXPECT_EQ(r.text.find("offensive term"), std::string::npos) << r.text;
            EXPECT_EQ(r.text.find("orgasm"), std::string::npos) << r.text;
        }
    }
    // A word the game accepts whose only senses are a proper noun or an insult has the friendly card.
    std::set<std::string> dictionary;
    std::ifstream in(std::string(LEXIWEAVE_RESOURCES_DIR) + "/words.txt");
    // One word a line. If the file cannot be opened the set stays empty, and the count check below
    // then fails instead of passing unnoticed.
    for (std::string line; std::getline(in, line);) dictionary.insert(line);
    const std::vector<Row> none = {{Kind::Note, DefinitionCardPopup::kNoDefinitionText}};
    for (const char* word : {"amen", "runt"}) {
        ASSERT_EQ(dictionary.count(word), 1u) << word << " is no longer a dictionary word; pick another";
        // Compares the whole card, so a leftover heading or a second row fails as well as a wrong
        // text.
        EXPECT_EQ(Card(store, word), none) << word;
    }
}

TEST(DefinitionCard, PlainTextHasTheTitleTheRowsAndTheirIndents) {
    // Written by hand, without the store, so the layout is checked apart from the shipped wording.
    // The count of further senses is an Example row without quotes: it is indented by two spaces
    // like a sense, while the quoted example gets five. Each heading has a blank line before it.
    const std::vector<Row> rows = {{Kind::Note, "A form of goat"},        {Kind::Heading, "noun \u00B7 goat"},
                                   {Kind::Sense, "1. an agile ruminant"}, {Kind::Example, "\u201Ca goat grazed\u201D"},
                                   {Kind::Example, "and 2 more senses"},  {Kind::Heading, "verb"},
                                   {Kind::Sense, "1. act the goat"}};
    EXPECT_EQ(DefinitionCardPopup::PlainText("Goats", rows), "GOATS\n"
                                                             "A form of goat\n"
                                                             "\n"
                                                             "noun \u00B7 goat\n"
                                                             "  1. an agile ruminant\n"
                                                             "     \u201Ca goat grazed\u201D\n"
                                                             "  and 2 more senses\n"
                                                             "\n"
                                                             "verb\n"
                                                             "  1. act the goat\n");
    // An empty lookup result has no heading, so no blank line comes between the title and the
    // note.
    EXPECT_EQ(DefinitionCardPopup::PlainText("zzz", DefinitionCardPopup::Compose({"zzz", {}, {}}, 6)),
              std::string("ZZZ\n") + DefinitionCardPopup::kNoDefinitionText + "\n");
}

TEST(DefinitionCard, AWordWithManySensesShowsTheFirstFewAndCountsTheRest) {
    DefinitionStore store(kShipped);
    const Lexiweave::WordDefinition run = store.Lookup("run");
    ASSERT_FALSE(run.IsEmpty());
    std::size_t verbSenses = 0;
    for (const auto& g : run.groups) {
        // Counted from the definition itself, so the expected remainder follows the data. The
        // lemma is checked too, because a word can carry groups of another base, as "does" has do
        // and doe.
        if (g.partOfSpeech == Lexiweave::PartOfSpeech::Verb && g.lemma == "run") verbSenses = g.senses.size();
    }
    // With four senses or fewer nothing would be cut, and there would be no count of the rest to
    // look for.
    ASSERT_GT(verbSenses, 4u);
    const std::vector<Row> rows = DefinitionCardPopup::Compose(run, 4);
    int numbered = 0;
    bool counted = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == Row{Kind::Heading, "verb"}) {
            // Stops at the next heading, so that the senses of another part of speech are not
            // added to the verb's.
            for (std::size_t j = i + 1; j < rows.size() && rows[j].kind != Kind::Heading; ++j) {
                numbered += rows[j].kind == Kind::Sense;
                // With 10 verb senses and a limit of 4 this looks for "and 6 more senses".
                counted = counted || rows[j].text == "and " + std::to_string(verbSenses - 4) + " more senses";
            }
        }
    }
    EXPECT_EQ(numbered, 4);
    EXPECT_TRUE(counted);
}
