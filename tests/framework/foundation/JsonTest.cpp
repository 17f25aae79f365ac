/*
 * Checks JSON in both directions: JsonDocument and JsonNode turn text into typed values, and
 * Utilities::ConvertToJsonString writes SaveMap and SaveList trees. Reading is strict about syntax
 * and number range but lenient about types and missing members. Writing mends text that is not
 * UTF-8 and refuses a value with no JSON form. The escaping and UTF-8 tests feed written text back
 * to the parser, so they check that the two halves agree. The easing curves of the same Utilities
 * class are tested last.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/JsonReader.h"
#include "framework/foundation/Utilities.h"

using namespace Tallowcraft;

TEST(JsonReader, ReadingConventions) {
    auto doc = JsonDocument::Parse(R"({"n":12.9,"neg":-3.7,"s":"41.5","t":"TRUE","f":"False","x":"yes","e":"",
        "b":true,"zero":0,"arr":[1,2],"obj":{"k":"v"}})");
    JsonNode r = doc->Root();
    EXPECT_EQ(r["n"].AsInt(), 12);
    EXPECT_EQ(r["neg"].AsInt(), -3);  // toward zero, not down
    EXPECT_EQ(r["s"].AsInt(), 41);    // numbers are read from their text
    EXPECT_TRUE(r["t"].AsBool());
    EXPECT_FALSE(r["f"].AsBool());
    EXPECT_TRUE(r["x"].AsBool());  // any other non-empty value
    EXPECT_FALSE(r["e"].AsBool());
    EXPECT_TRUE(r["b"].AsBool());
    EXPECT_TRUE(r["zero"].AsBool());  // "0" is a non-empty text
    EXPECT_EQ(r["arr"].AsArray().size(), 2u);
    EXPECT_EQ(r["obj"]["k"].AsString(), "v");
    // Missing keys and indices read as empty values of the type asked for.
    EXPECT_FALSE(r["missing"].Exists());
    EXPECT_EQ(r["missing"].AsString(), "");
    EXPECT_EQ(r["missing"].AsInt(), 0);
    EXPECT_FALSE(r["missing"].AsBool());
    EXPECT_TRUE(r["missing"].AsArray().empty());
    // Only indices 0 and 1 exist; an index past the end acts like a missing key.
    EXPECT_EQ(r["arr"][5].AsInt(), 0);
    // Looking inside a number gives an empty node too, so a chain of lookups needs no check at
    // each step.
    EXPECT_EQ(r["n"]["deeper"].AsString(), "");
}

TEST(JsonReader, InvalidTextRaises) {
    EXPECT_THROW(JsonDocument::Parse("{\"a\":"), JsonParseError);
    EXPECT_THROW(JsonDocument::Parse("garbage"), JsonParseError);
    // A number past a double's range is no number JSON can hold.
    EXPECT_THROW(JsonDocument::Parse(R"({"coins":1e400})"), JsonParseError);
}

TEST(JsonReader, NumbersPastTheirTypeAreHeldAtItsEnds) {
    auto doc = JsonDocument::Parse(R"({"huge":18446744073709551615,"big":9223372036854775808,"low":-1e300,)"
                                   R"("high":1e300,"max":9223372036854775807})");
    JsonNode r = doc->Root();
    // 18446744073709551615 has all 64 bits set, which a plain cast to a signed type would read as
    // -1.
    EXPECT_EQ(r["huge"].AsLong(), INT64_MAX) << "not wrapped round to -1";
    // 2^63, one more than a signed 64-bit integer can hold.
    EXPECT_EQ(r["big"].AsLong(), INT64_MAX);
    EXPECT_EQ(r["max"].AsLong(), INT64_MAX);
    EXPECT_EQ(r["high"].AsLong(), INT64_MAX);
    EXPECT_EQ(r["low"].AsLong(), INT64_MIN);
    // AsInt stops at the ends of int; cutting the value down to its low 32 bits would give -1
    // here.
    EXPECT_EQ(r["huge"].AsInt(), INT_MAX);
    EXPECT_EQ(r["low"].AsInt(), INT_MIN);
}

TEST(ConvertToJsonString, CompactInInsertionOrder) {
    SaveMap inner;
    // "z" goes in before "a" so that sorted keys would show up as a failure.
    inner.Add("z", 1);
    inner.Add("a", -42);
    SaveMap root;
    root.Add("name", "tea");
    root.Add("on", true);
    root.Add("off", false);
    root.Add("inner", inner);
    root.Add("list", SaveList{SaveValue(1), SaveValue("x"), SaveValue(SaveMap{})});
    root.Add("empty", SaveList{});
    EXPECT_EQ(Utilities::ConvertToJsonString(root),
              R"({"name":"tea","on":true,"off":false,"inner":{"z":1,"a":-42},"list":[1,"x",{}],"empty":[]})");
    EXPECT_EQ(Utilities::ConvertToJsonString(SaveMap{}), "{}");
    EXPECT_EQ(Utilities::ConvertToJsonString(SaveList{}), "[]");
}

TEST(ConvertToJsonString, EscapesStringsSoTheFileStaysReadable) {
    SaveMap root;
    // A quote, a backslash and a line break: written raw, each would make the string invalid JSON.
    root.Add("w", std::string("a\"b\\c\nd"));
    std::string text = Utilities::ConvertToJsonString(root);
    auto doc = JsonDocument::Parse(text);
    EXPECT_EQ(doc->Root()["w"].AsString(), "a\"b\\c\nd");
}

TEST(ConvertToJsonString, TextThatIsNotUtf8IsMendedSoTheFileStaysReadable) {
    // The three UTF-8 bytes of U+FFFD, the replacement character.
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string written, read;
    };
    // Each bad byte is replaced by itself, not each bad sequence: the cut \xE2\x82 gives two marks
    // and the surrogate \xED\xA0\x80 gives three. The first case ends with U+10FFFF, the last code
    // point, which must pass; \xF4\x90\x80\x80 is one beyond it.
    const std::vector<Case> cases = {
        {"valid text passes unchanged", "Ísland ñ 中文 🧶 \xF4\x8F\xBF\xBF",
         "Ísland ñ 中文 🧶 \xF4\x8F\xBF\xBF"},
        {"a lone continuation byte", "a\x80z", "a" + fffd + "z"},
        {"a sequence cut short", "pack \xE2\x82", "pack " + fffd + fffd},
        {"an overlong slash", "\xC0\xAF", fffd + fffd},
        {"a surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
        {"past U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"a byte never in UTF-8", "\xFF\"q\"", fffd + "\"q\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveMap root;
        // The same text serves as key and value, so both have to be mended alike for the lookup
        // below to find it.
        root.Add(c.written, c.written);
        std::shared_ptr<JsonDocument> doc;
        ASSERT_NO_THROW(doc = JsonDocument::Parse(Utilities::ConvertToJsonString(root)));
        EXPECT_EQ(doc->Root()[c.read].AsString(), c.read);
    }
}

TEST(ConvertToJsonString, NoneValueFailsAndDuplicateKeysAreRefused) {
    SaveMap root;
    root.Add("ok", 1);
    root.Add("hole", SaveValue());
    EXPECT_THROW(Utilities::ConvertToJsonString(root), std::invalid_argument);
    SaveMap twice;
    twice.Add("k", 1);
    // Refused as the key is added, before anything is written.
    EXPECT_THROW(twice.Add("k", 2), std::invalid_argument);
}

// The values follow a cubic: 0.5 * 0.5 * 0.5 = 0.125 going in, and 1 - 0.125 = 0.875 coming out.
TEST(Utilities, Easing) {
    EXPECT_FLOAT_EQ(Utilities::EaseIn(0.5f), 0.125f);
    EXPECT_FLOAT_EQ(Utilities::EaseOut(0.5f), 0.875f);
    EXPECT_FLOAT_EQ(Utilities::EaseIn(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Utilities::EaseOut(0.0f), 0.0f);
}
