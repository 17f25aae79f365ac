/*
 * Checks a parsed JSON record against a list of keys and kinds before its values are read. Problem
 * walks the fields in their declared order, skips missing keys and describes the first value that
 * Fits refuses. An empty result means the record can be read.
 */
#include "framework/foundation/RecordShape.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace Tallowcraft {

namespace {

// The reader turns a text into a number with strtod and reads what it cannot as 0; here the
// whole text, blanks around it aside, must be the number.
bool IsNumberText(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // Text without a leading number leaves end at begin, and "1e400" overflows to infinity; both
    // are refused.
    if (end == begin || !std::isfinite(value)) return false;
    while (*end != '\0' && std::isspace(static_cast<unsigned char>(*end))) ++end;
    // For "12 " the blank is skipped and the end is reached, so it passes; "12abc" stops at the a
    // and fails.
    return *end == '\0';
}

const char* KindName(RecordShape::Kind kind) {
    switch (kind) {
        case RecordShape::Kind::Number: return "a number";
        case RecordShape::Kind::Bool: return "a boolean";
        case RecordShape::Kind::String: return "a text";
        case RecordShape::Kind::List: return "a list";
        case RecordShape::Kind::Object: return "an object";
    }
    return "?";
}

}  // namespace

bool RecordShape::Fits(const JsonNode& value, Kind kind) {
    const nlohmann::json* node = value.Raw();
    if (node == nullptr) return false;
    // JSON null is none of these, nor an array or object, so it fits no kind.
    const bool single = node->is_boolean() || node->is_number() || node->is_string();
    switch (kind) {
        case Kind::Number: return node->is_number() || (node->is_string() && IsNumberText(value.AsString()));
        case Kind::Bool:
        case Kind::String: return single;
        case Kind::List: return node->is_array();
        case Kind::Object: return node->is_object();
    }
    return false;
}

bool RecordShape::HoldsAny(const JsonNode& record) const {
    for (const Field& field : fields) {
        if (record.HasKey(field.key)) return true;
    }
    return false;
}

std::string RecordShape::Problem(const JsonNode& record) const {
    if (!record.IsObject()) return "it is not an object";
    for (const Field& field : fields) {
        if (!record.HasKey(field.key)) continue;
        const JsonNode value = record[field.key];
        if (Fits(value, field.kind)) continue;
        std::string shown = value.Raw()->dump();
        // Keeps the log line short: a 50-character value becomes its first 37 characters plus
        // three dots, 40 in all.
        if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
        return std::string("\"") + field.key + "\" is " + shown + ", not " + KindName(field.kind);
    }
    return "";
}

}  // namespace Tallowcraft
