#pragma once

#include <string>
#include <string_view>

#include "engine/io/SqlStatement.h"
#include "framework/definitions/WordDefinition.h"

struct sqlite3;

namespace Lexiweave {

// The offline word definitions shipped as resources/definitions.sqlite, opened read-only.
// A file that is missing or damaged is reported (log line and LastError) and every lookup then
// answers "no definition"; nothing throws. One store serves one thread (the main thread).
class DefinitionStore {
public:
    static constexpr const char* kResourceName = "definitions.sqlite";

    DefinitionStore() = default;
    explicit DefinitionStore(const std::string& path) { Open(path); }
    ~DefinitionStore() { Close(); }
    DefinitionStore(const DefinitionStore&) = delete;
    DefinitionStore& operator=(const DefinitionStore&) = delete;
    DefinitionStore(DefinitionStore&& other) noexcept;
    DefinitionStore& operator=(DefinitionStore&& other) noexcept;

    // Closes any file open before. False (and logged) when PATH is no usable definitions file.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return lookup_.Ready(); }
    // Why the last Open or Lookup failed; empty after a success.
    const std::string& LastError() const { return lastError_; }
    // What the connection itself says: the store never writes, and the file is opened so that it cannot.
    bool IsReadOnly() const;

    // In any letter case; anything other than letters a-z finds nothing.
    WordDefinition Lookup(std::string_view word) const;

private:
    bool Fail(const std::string& path, const std::string& reason);

    sqlite3* db_ = nullptr;
    mutable engine::SqlStatement lookup_;
    mutable std::string lastError_;
};

}  // namespace Lexiweave
