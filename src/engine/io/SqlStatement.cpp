/*
 * Owns one compiled SQLite statement from prepare to finalise. A caller prepares it through the
 * constructor, checks Ready, binds parameters, steps, and reads the columns of the current row;
 * Reset allows another run. Moving hands the handle over and leaves the source empty, so a
 * statement is finalised once.
 */
#include "engine/io/SqlStatement.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql, bool persistent) {
    // The length is passed, so sql needs no terminating zero; only its first statement is
    // compiled. Text with no statement in it gives SQLITE_OK and a null handle, so Ready is the
    // test to use.
    prepared_ = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                   persistent ? SQLITE_PREPARE_PERSISTENT : 0, &statement_, nullptr);
    if (prepared_ != SQLITE_OK) Finalise();
}

SqlStatement::~SqlStatement() { Finalise(); }

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)), prepared_(std::exchange(other.prepared_, 0)) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    if (this != &other) {
        // The statement held so far has to go before its handle is overwritten, or it would leak.
        Finalise();
        statement_ = std::exchange(other.statement_, nullptr);
        prepared_ = std::exchange(other.prepared_, 0);
    }
    return *this;
}

void SqlStatement::Finalise() {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
}

void SqlStatement::Bind(int index, std::string_view text) {
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqlStatement::Bind(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }

void SqlStatement::Bind(int index, const sqlite3_value* value) {
    if (value) sqlite3_bind_value(statement_, index, value);
    else sqlite3_bind_null(statement_, index);
}

int SqlStatement::Step() { return statement_ ? sqlite3_step(statement_) : SQLITE_MISUSE; }

void SqlStatement::Reset() { sqlite3_reset(statement_); }

void SqlStatement::ClearBindings() { sqlite3_clear_bindings(statement_); }

int SqlStatement::ColumnType(int column) const { return sqlite3_column_type(statement_, column); }

std::int64_t SqlStatement::ColumnInt(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqlStatement::ColumnText(int column) const {
    // NULL for a NULL value, or when SQLite runs out of memory.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // The byte count is asked for after the text, so it measures the UTF-8 form and zeros inside
    // the text survive.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

sqlite3_value* SqlStatement::ColumnValue(int column) const { return sqlite3_column_value(statement_, column); }

}  // namespace engine
