#pragma once
// Small shared helpers of the framework: easing, the wall clock, the UI-root lookups, the
// conversion of a rect's position into another rect's space and the compact JSON writer the save
// file is made with.

#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/ui/Forward.h"
#include "framework/foundation/SaveValue.h"

namespace Tallowcraft {

class Utilities {
public:
    // The UI's ease-in and ease-out styles (engine::EaseStyle), under the names the game calls.
    static float EaseIn(float t);
    static float EaseOut(float t);
    template <typename T>
    static void SwapValue(T& a, T& b) {
        using std::swap;
        swap(a, b);
    }
    // a + b held to [0, INT_MAX]: coins, points and prize counters never wrap round.
    static int SaturatingAdd(int a, long long b);
    // Wall-clock time since the Unix epoch in milliseconds; runs on while the game is paused. It
    // is the running engine's wall clock (so a headless run on its fixed clock counts the same
    // way every time), or the system's, with its fraction, when no engine runs.
    static double SystemTimeInMilliseconds();

    // The first canvas at or above the object; none for no object.
    static engine::Canvas* GetCanvas(const engine::SceneObject* transform);
    // The camera of that canvas when it is drawn through one; none for an overlay.
    static engine::Camera* GetCanvasCamera(const engine::SceneObject* transform);
    // The position of from's pivot in to's local space (measured from to's pivot), through
    // screen coordinates; callers assign it as an anchored position.
    static engine::Vec2 SwitchToRectTransform(const engine::LayoutRect& from, const engine::LayoutRect& to);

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
