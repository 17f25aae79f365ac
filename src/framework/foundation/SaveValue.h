#pragma once
// The value tree a saveable hands to the save writer: strings, bools, integers, nested maps
// (kept in insertion order) and lists. A default-constructed value is "none", which the writer
// refuses, so a record with a hole never reaches the disk.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Tallowcraft {

struct SaveValue;

// A map from string to value that remembers the order its keys were added in.
class SaveMap {
public:
    using Entry = std::pair<std::string, SaveValue>;

    SaveMap() = default;
    // Room for n members, for maps whose size is known (records are built often).
    explicit SaveMap(std::size_t n);

    // Adds a new key; adding a key that is already there is an error (two records, one key).
    void Add(std::string key, SaveValue value);
    // Adds or replaces.
    void Set(std::string key, SaveValue value);
    const SaveValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // Defined below SaveValue: a map's members hold values, so their size is known only there.
    const std::vector<Entry>& Entries() const;
    std::size_t Size() const;
    bool Empty() const;

private:
    std::vector<Entry> entries;
};

using SaveList = std::vector<SaveValue>;
// A list of integers, written exactly like a SaveList of integers; large number grids (the
// character grid of a level) are kept in this compact form.
using SaveIntList = std::vector<std::int64_t>;

// A value already written as JSON text (by a record that writes itself, for speed); the writer
// copies it unchanged.
struct SaveRawJson {
    std::string text;
};

// JSON text in pieces written one after another, unchanged: a record that keeps the text of what
// did not change since its last save hands it again without copying it.
struct SaveJsonPieces {
    std::vector<std::shared_ptr<const std::string>> pieces;
};

struct SaveValue {
    using Storage = std::variant<std::monostate, bool, std::int64_t, std::string, SaveMap, SaveList, SaveIntList,
                                 SaveRawJson, SaveJsonPieces>;
    Storage value;

    SaveValue() = default;
    SaveValue(bool b) : value(b) {}
    SaveValue(int i) : value(static_cast<std::int64_t>(i)) {}
    SaveValue(long i) : value(static_cast<std::int64_t>(i)) {}
    SaveValue(long long i) : value(static_cast<std::int64_t>(i)) {}
    SaveValue(const char* s) : value(std::string(s)) {}
    SaveValue(std::string s) : value(std::move(s)) {}
    SaveValue(std::string_view s) : value(std::string(s)) {}
    SaveValue(SaveMap m) : value(std::move(m)) {}
    SaveValue(SaveList l) : value(std::move(l)) {}
    SaveValue(SaveIntList l) : value(std::move(l)) {}
    SaveValue(SaveRawJson j) : value(std::move(j)) {}
    SaveValue(SaveJsonPieces j) : value(std::move(j)) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(value); }
};

inline SaveMap::SaveMap(std::size_t n) { entries.reserve(n); }
inline const std::vector<SaveMap::Entry>& SaveMap::Entries() const { return entries; }
inline std::size_t SaveMap::Size() const { return entries.size(); }
inline bool SaveMap::Empty() const { return entries.empty(); }

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::SaveIntList;
using Tallowcraft::SaveJsonPieces;
using Tallowcraft::SaveList;
using Tallowcraft::SaveMap;
using Tallowcraft::SaveRawJson;
using Tallowcraft::SaveValue;
}  // namespace Lexiweave
