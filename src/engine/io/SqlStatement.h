#pragma once
// One prepared SQLite statement, finalised when its owner goes (the game's three SQLite users:
// preferences, the document database, the word definitions). It binds and reads the game's own
// types, so SQLite's C interface stays in this class and in what opens a connection.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace engine {

class SqlStatement {
public:
    SqlStatement() = default;
    // Prepares sql on db; check Ready (the connection's error message says why it is not).
    // `persistent` tells SQLite the statement is kept and run many times.
    SqlStatement(sqlite3* db, std::string_view sql, bool persistent = false);
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    bool Ready() const { return statement_ != nullptr; }
    // The result code of the prepare (SQLITE_OK when Ready).
    int PrepareResult() const { return prepared_; }

    // Binds a copy of the text, or an integer, to parameter `index` (from 1).
    void Bind(int index, std::string_view text);
    void Bind(int index, std::int64_t value);
    // Binds a copy of a value read before, whatever its kind; NULL for none.
    void Bind(int index, const sqlite3_value* value);
    // One step: SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Back to the start, bindings kept; ClearBindings drops them too.
    void Reset();
    void ClearBindings();

    // The current row's column (from 0): SQLite's type code, an integer, or text (empty for NULL).
    int ColumnType(int column) const;
    std::int64_t ColumnInt(int column) const;
    std::string ColumnText(int column) const;
    // The column as SQLite holds it, valid until the next step or reset (sqlite3_value_dup keeps it).
    sqlite3_value* ColumnValue(int column) const;

    sqlite3_stmt* Handle() const { return statement_; }

private:
    void Finalise();
    sqlite3_stmt* statement_ = nullptr;
    int prepared_ = 0;
};

}  // namespace engine
