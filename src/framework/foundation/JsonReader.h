#pragma once
// Reading side of the game's JSON: a thin view over a parsed tree that gives the reading
// conventions every file of the game relies on. A missing key or index reads as the empty value
// of the type asked for; numbers come from their text as a double truncated toward zero;
// booleans are "true"/"false" in any case and any other non-empty value counts as true.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Only the declarations of the JSON library: the whole of it stays in JsonReader.cpp, so the many
// files that read game data do not compile it again.
#include <nlohmann/json_fwd.hpp>

namespace Tallowcraft {

// Raised when a text is not valid JSON.
class JsonParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonNode {
public:
    JsonNode() = default;
    explicit JsonNode(const nlohmann::json* node) : node(node) {}

    // True when the node exists and is not null.
    bool Exists() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool HasKey(std::string_view key) const;

    JsonNode operator[](std::string_view key) const;
    JsonNode operator[](std::size_t index) const;
    JsonNode operator[](int index) const { return (*this)[static_cast<std::size_t>(index < 0 ? SIZE_MAX : index)]; }
    JsonNode operator[](const char* key) const { return (*this)[std::string_view(key)]; }

    // The value's text: a string as it is, a number or boolean in its JSON text, else "".
    std::string AsString() const;
    double AsDouble() const;
    int AsInt() const;
    std::int64_t AsLong() const;
    bool AsBool() const;
    // Elements of an array (or the members' values of an object); empty for anything else.
    std::vector<JsonNode> AsArray() const;
    std::size_t Count() const;

    const nlohmann::json* Raw() const { return node; }

private:
    const nlohmann::json* node = nullptr;
};

// A parsed text that owns its tree; nodes handed out stay valid while the document lives.
class JsonDocument {
public:
    // Throws JsonParseError when the text is not valid JSON.
    static std::shared_ptr<JsonDocument> Parse(std::string_view text);
    JsonNode Root() const { return JsonNode(root.get()); }

    JsonDocument();
    ~JsonDocument();

private:
    std::unique_ptr<nlohmann::json> root;
};

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::JsonDocument;
using Tallowcraft::JsonNode;
using Tallowcraft::JsonParseError;
}  // namespace Lexiweave
