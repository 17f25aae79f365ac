/*
 * Parses JSON text into an owned tree and reads it through nodes that are plain pointers into that
 * tree. A lookup that fails returns a node with a null pointer, and each reader answers that with
 * an empty value, so lookups can be chained without checks. The typed readers fall back on one
 * another: AsInt goes through AsDouble, which for anything but a number parses the result of
 * AsString.
 */
#include "framework/foundation/JsonReader.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

namespace Tallowcraft {

namespace {

std::string NumberText(const nlohmann::json& n) { return n.dump(); }

double ParseDouble(const std::string& text) {
    if (text.empty()) return 0.0;
    // strtod accepts leading blanks and stops at the first character that is not part of a
    // number; a text that is not a number at all reads as 0.
    const char* begin = text.c_str();
    char* end = nullptr;
    double value = std::strtod(begin, &end);
    // Text such as "1e999" overflows to infinity and "nan" parses as not-a-number; both read as 0,
    // so callers get a finite value.
    if (end == begin || !std::isfinite(value)) return 0.0;
    return value;
}

template <typename Int>
Int TruncateToward0(double value) {
    // Both bounds are tested before the cast, since casting a double outside the integer's range
    // is undefined. The largest 64-bit value rounds up to 2^63 as a double, which is why the test
    // is >= and not >. Within range, -2.7 becomes -2.
    double t = std::trunc(value);
    if (t >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    if (t <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    return static_cast<Int>(t);
}

}  // namespace

bool JsonNode::Exists() const { return node != nullptr && !node->is_null(); }
bool JsonNode::IsObject() const { return node != nullptr && node->is_object(); }
bool JsonNode::IsArray() const { return node != nullptr && node->is_array(); }
bool JsonNode::IsString() const { return node != nullptr && node->is_string(); }
bool JsonNode::IsNumber() const { return node != nullptr && node->is_number(); }

bool JsonNode::HasKey(std::string_view key) const {
    return node != nullptr && node->is_object() && node->find(key) != node->end();
}

JsonNode JsonNode::operator[](std::string_view key) const {
    if (node == nullptr || !node->is_object()) return JsonNode();
    auto it = node->find(key);
    if (it == node->end()) return JsonNode();
    return JsonNode(&*it);
}

JsonNode JsonNode::operator[](std::size_t index) const {
    if (node == nullptr || !node->is_array() || index >= node->size()) return JsonNode();
    return JsonNode(&(*node)[index]);
}

std::string JsonNode::AsString() const {
    if (node == nullptr) return "";
    if (node->is_string()) return node->get_ref<const std::string&>();
    if (node->is_number()) return NumberText(*node);
    if (node->is_boolean()) return node->get<bool>() ? "true" : "false";
    return "";
}

double JsonNode::AsDouble() const {
    if (node == nullptr) return 0.0;
    if (node->is_number()) return node->get<double>();
    // A boolean arrives here as "true" or "false", neither of which is a number, so it reads as 0.
    return ParseDouble(AsString());
}

int JsonNode::AsInt() const { return TruncateToward0<int>(AsDouble()); }

std::int64_t JsonNode::AsLong() const {
    // Integers are read directly and not through a double, which is exact only up to 2^53:
    // 9007199254740993 would come back as 9007199254740992.
    if (node != nullptr && node->is_number_unsigned()) {
        // A count past the largest signed one is held at it, not wrapped round to a negative one.
        const auto u = node->get<std::uint64_t>();
        constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        return u > kLargest ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(u);
    }
    if (node != nullptr && node->is_number_integer()) return node->get<std::int64_t>();
    return TruncateToward0<std::int64_t>(AsDouble());
}

bool JsonNode::AsBool() const {
    if (node == nullptr) return false;
    if (node->is_boolean()) return node->get<bool>();
    std::string text = AsString();
    std::string lower;
    lower.reserve(text.size());
    for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "true") return true;
    if (lower == "false") return false;
    // Null, arrays and objects have empty text and read as false, while the number 0 has the text
    // "0" and reads as true.
    return !text.empty();
}

std::vector<JsonNode> JsonNode::AsArray() const {
    std::vector<JsonNode> out;
    if (node == nullptr) return out;
    if (node->is_array() || node->is_object()) {
        out.reserve(node->size());
        for (const auto& element : *node) out.emplace_back(&element);
    }
    return out;
}

std::size_t JsonNode::Count() const {
    if (node == nullptr || !(node->is_array() || node->is_object())) return 0;
    return node->size();
}

// Defined here because the header only forward-declares the tree's type, and creating or
// destroying it needs the full definition. A new document holds JSON null.
JsonDocument::JsonDocument() : root(std::make_unique<nlohmann::json>()) {}
JsonDocument::~JsonDocument() = default;

std::shared_ptr<JsonDocument> JsonDocument::Parse(std::string_view text) {
    auto doc = std::make_shared<JsonDocument>();
    try {
        *doc->root = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Rethrown as the reader's own type, so callers can catch it without including the JSON
        // library.
        throw JsonParseError(e.what());
    }
    return doc;
}

}  // namespace Tallowcraft
