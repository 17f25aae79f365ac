#pragma once
// Small shared helpers of the framework: easing, the wall clock and the compact JSON writer the
// save file is made with. (Canvas lookups and rectangle conversion arrive with the UI layer.)

#include <string>
#include <utility>

#include "foundation/SaveValue.h"

namespace Tallowcraft {

class Utilities {
public:
    static float EaseIn(float t) { return t * t * t; }
    static float EaseOut(float t) {
        float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    template <typename T>
    static void SwapValue(T& a, T& b) {
        using std::swap;
        swap(a, b);
    }
    // Wall-clock time since the Unix epoch in milliseconds, with its fraction; runs on while the
    // game is paused.
    static double SystemTimeInMilliseconds();

    // Compact JSON text: no spaces or line breaks, map members in insertion order. Strings are
    // escaped by the JSON rules, so a quote or backslash in a stored text cannot break the file.
    // With escapeQuotes set the whole result is escaped once more, ready to sit inside another
    // JSON string. Throws std::invalid_argument when the tree holds a none value; nothing is
    // produced then.
    static std::string ConvertToJsonString(const SaveValue& value, bool escapeQuotes = false);
    // The same for a map or a list, without wrapping (and so copying) it into a value first.
    static std::string ConvertToJsonString(const SaveMap& map, bool escapeQuotes = false);
    static std::string ConvertToJsonString(const SaveList& list, bool escapeQuotes = false);
    // Appends the text of value to out (the writer's inner loop).
    static void AppendJson(std::string& out, const SaveValue& value);
    static void AppendJson(std::string& out, const SaveMap& map);
    static void AppendJson(std::string& out, const SaveList& list);
    // A string between double quotes, escaped by the JSON rules; an integer in decimal digits.
    static void AppendJsonString(std::string& out, const std::string& text);
    static void AppendJsonInt(std::string& out, std::int64_t value);
};

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::Utilities;
}
