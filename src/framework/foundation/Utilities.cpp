/*
 * Turns a save's value tree into compact JSON text, and holds small helpers for easing, capped
 * sums, the clock, canvas look-up and moving a position between rects. The writer appends to one
 * caller-owned string as it walks the tree: AppendJson hands a value to Writer, which calls
 * AppendJson again for nested members. Strings and map keys go through AppendEscaped, while text
 * that is already JSON is copied unchecked. The helpers keep no state between calls.
 */
#include "framework/foundation/Utilities.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <stdexcept>

#include "engine/anim/Easing.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"

namespace Tallowcraft {

float Utilities::EaseIn(float t) { return engine::ApplyEase(engine::EaseStyle::EaseIn, t); }

float Utilities::EaseOut(float t) { return engine::ApplyEase(engine::EaseStyle::EaseOut, t); }

namespace {

// Plain ASCII with nothing to escape goes into the file as it is.
bool NeedsEscape(const std::string& text) {
    for (char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for a control
        // character, so comparisons use the unsigned value. Valid UTF-8 also counts as needing
        // work here, because only the slow path checks its sequences.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || u < 0x20 || u >= 0x80) return true;
    }
    return false;
}

// The bounds are parameters because some lead bytes allow a narrower range for the byte right
// after them.
bool Continuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return c >= low && c <= high;
}

// The length of the well-formed UTF-8 sequence at p (2 to 4 bytes), or 0 when there is none:
// overlong forms, surrogates and code points past U+10FFFF are not well-formed.
std::size_t Utf8SequenceLength(const unsigned char* p, std::size_t left) {
    const unsigned char c = p[0];
    // Leads 0xC0 and 0xC1 are left out, as they could only spell values below 0x80, which fit one
    // byte. The length is tested before p[1] is read, so a sequence cut off at the end gives 0.
    if (c >= 0xC2 && c <= 0xDF) return left >= 2 && Continuation(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // After 0xE0 a second byte under 0xA0 would be overlong; after 0xED one above 0x9F would
        // land in the surrogates, which start at U+D800 (ED A0 80).
        const unsigned char low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
        return left >= 3 && Continuation(p[1], low, high) && Continuation(p[2]) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        // After 0xF0 a second byte under 0x90 would be overlong; F4 8F BF BF is U+10FFFF, the last
        // code point, so 0xF4 stops at 0x8F.
        const unsigned char low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
        return left >= 4 && Continuation(p[1], low, high) && Continuation(p[2]) && Continuation(p[3]) ? 4 : 0;
    }
    return 0;
}

// The JSON reader refuses text that is not UTF-8, and one such string would cost the whole save
// file: a byte that starts no well-formed sequence is written as U+FFFD instead.
void AppendEscaped(std::string& out, const std::string& text) {
    out.push_back('"');
    if (!NeedsEscape(text)) {
        out.append(text);
        out.push_back('"');
        return;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const unsigned char u = bytes[i];
        if (u >= 0x80) {
            if (const std::size_t n = Utf8SequenceLength(bytes + i, text.size() - i)) {
                out.append(text, i, n);
                // The loop's own increment steps over the last byte of the sequence.
                i += n - 1;
            } else {
                // Just one byte is consumed, and the next is judged afresh: E2 82 followed by 'A'
                // becomes two replacement characters and then 'A'.
                out += "\xEF\xBF\xBD";
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (u < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    out += "\\u00";
                    out.push_back(hex[u >> 4]);
                    out.push_back(hex[u & 0xF]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

// Visitor over the alternatives of SaveValue::Storage. It holds a reference to the output, so that
// string must outlive it.
struct Writer {
    std::string& out;
    void operator()(const std::monostate&) const {
        // Whatever was appended before the none value was reached stays in out, so a caller of
        // AppendJson must discard the string when this throws.
        throw std::invalid_argument("A save record holds an empty value; nothing was written.");
    }
    void operator()(bool b) const { out += b ? "true" : "false"; }
    void operator()(std::int64_t i) const {
        // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
        // always fits. to_chars adds no terminator; result.ptr marks the end.
        char buffer[24];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, i);
        out.append(buffer, result.ptr);
    }
    void operator()(const std::string& s) const { AppendEscaped(out, s); }
    void operator()(const SaveMap& m) const {
        out.push_back('{');
        bool first = true;
        for (const auto& [key, value] : m.Entries()) {
            if (!first) out.push_back(',');
            first = false;
            AppendEscaped(out, key);
            out.push_back(':');
            // Recurses once per nesting level, so stack use grows with the depth of the tree.
            Utilities::AppendJson(out, value);
        }
        out.push_back('}');
    }
    void operator()(const SaveRawJson& raw) const { out.append(raw.text); }
    void operator()(const SaveJsonPieces& raw) const {
        for (const auto& piece : raw.pieces) {
            // Null pieces are skipped. Nothing is put between pieces, so they must bring their own
            // commas and brackets.
            if (piece) out.append(*piece);
        }
    }
    void operator()(const SaveIntList& l) const {
        out.push_back('[');
        char buffer[24];
        for (std::size_t i = 0; i < l.size(); ++i) {
            if (i) out.push_back(',');
            auto result = std::to_chars(buffer, buffer + sizeof buffer, l[i]);
            out.append(buffer, result.ptr);
        }
        out.push_back(']');
    }
    void operator()(const SaveList& l) const {
        out.push_back('[');
        bool first = true;
        for (const auto& value : l) {
            if (!first) out.push_back(',');
            first = false;
            Utilities::AppendJson(out, value);
        }
        out.push_back(']');
    }
};

}  // namespace

int Utilities::SaturatingAdd(int a, long long b) {
    // The sum is made in long long, so INT_MAX + 1 is held at INT_MAX instead of wrapping, and 5 +
    // (-8) gives 0.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, 0, INT_MAX));
}

double Utilities::SystemTimeInMilliseconds() {
    if (engine::Engine::HasCurrent()) return static_cast<double>(engine::Time::WallClockMs());
    using namespace std::chrono;
    auto now = system_clock::now().time_since_epoch();
    return duration<double, std::milli>(now).count();
}

void Utilities::AppendJsonString(std::string& out, const std::string& text) { AppendEscaped(out, text); }

void Utilities::AppendJsonInt(std::string& out, std::int64_t value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void Utilities::AppendJson(std::string& out, const SaveValue& value) { std::visit(Writer{out}, value.value); }
void Utilities::AppendJson(std::string& out, const SaveMap& map) { Writer{out}(map); }
void Utilities::AppendJson(std::string& out, const SaveList& list) { Writer{out}(list); }

namespace {

// With escapeQuotes, {"a":1} becomes {\"a\":1}. AppendEscaped always adds an outer pair of quotes,
// which is cut off here because the caller's JSON string supplies its own.
std::string Finish(std::string text, bool escapeQuotes) {
    if (!escapeQuotes) return text;
    std::string escaped;
    AppendEscaped(escaped, text);
    return escaped.substr(1, escaped.size() - 2);
}

}  // namespace

std::string Utilities::ConvertToJsonString(const SaveValue& value, bool escapeQuotes) {
    // The text is built in a local string, so a throw from the writer drops the partial result.
    std::string text;
    AppendJson(text, value);
    return Finish(std::move(text), escapeQuotes);
}

std::string Utilities::ConvertToJsonString(const SaveMap& map, bool escapeQuotes) {
    std::string text;
    AppendJson(text, map);
    return Finish(std::move(text), escapeQuotes);
}

std::string Utilities::ConvertToJsonString(const SaveList& list, bool escapeQuotes) {
    std::string text;
    AppendJson(text, list);
    return Finish(std::move(text), escapeQuotes);
}

engine::Canvas* Utilities::GetCanvas(const engine::SceneObject* transform) {
    // The walk starts at the object itself, so the nearest canvas wins when canvases are nested.
    for (const engine::SceneObject* t = transform; t; t = t->Parent()) {
        if (auto* canvas = t->GetComponent<engine::Canvas>()) return canvas;
    }
    return nullptr;
}

engine::Camera* Utilities::GetCanvasCamera(const engine::SceneObject* transform) {
    engine::Canvas* canvas = GetCanvas(transform);
    if (!canvas || canvas->renderMode == engine::CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
    return canvas->worldCamera.Get();
}

engine::Vec2 Utilities::SwitchToRectTransform(const engine::LayoutRect& from, const engine::LayoutRect& to) {
    const engine::Rect fromRect = from.GetRect();
    // The pivot's place within the rect's own coordinates: xMin -50, width 100 and pivot 0.5 give
    // 0, while xMin 0 gives 50.
    const engine::Vec2 fromOffset{fromRect.xMin() + fromRect.width * from.Pivot().x,
                                  fromRect.yMin() + fromRect.height * from.Pivot().y};
    // The same null camera is used to go to screen space and back, so both conversions agree.
    const engine::Vec2 screen = engine::LayoutRect::WorldToScreenPoint(nullptr, from.WorldPosition()) + fromOffset;
    engine::Vec2 local;
    to.ScreenPointToLocalPoint(screen, nullptr, local);
    const engine::Rect toRect = to.GetRect();
    const engine::Vec2 toOffset{toRect.xMin() + toRect.width * to.Pivot().x,
                                toRect.yMin() + toRect.height * to.Pivot().y};
    // Takes off the pivot's offset in the target rect, worked out as for the source, so the result
    // counts from that pivot.
    return local - toOffset;
}

}  // namespace Tallowcraft
