// The statement helper the SQLite users share: typed binds and reads (NULL reads as empty text),
// a statement that does not prepare says so, and a moved statement is finalised once.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <utility>

#include "engine/io/SqlStatement.h"

using engine::SqlStatement;

namespace {

// Owns an in-memory database for one test. Declare it before the statements that use it: locals
// are destroyed in reverse order, and sqlite3_close refuses to close a connection that still has
// unfinalised statements. Column v has no declared type, so SQLite keeps each value in the kind it
// was bound as.
struct MemoryDb {
    sqlite3* db = nullptr;
    MemoryDb() {
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db, "CREATE TABLE t(k TEXT PRIMARY KEY, v)", nullptr, nullptr, nullptr);
    }
    ~MemoryDb() { sqlite3_close(db); }
};

}  // namespace

TEST(SqlStatement, BindsStepsAndReadsTheGamesTypes) {
    MemoryDb m;
    SqlStatement put(m.db, "INSERT INTO t(k, v) VALUES(?1, ?2)");
    ASSERT_TRUE(put.Ready());
    // 4'000'000'000 is above the signed 32-bit limit of 2'147'483'647, so a narrowed bind or read
    // would show. The explicit length 3 keeps the NUL inside the text.
    const struct {
        std::string key;
        bool text;
        std::string value;
        std::int64_t number;
    } rows[] = {{"coins", false, "", 4'000'000'000}, {"name", true, std::string("a\0b", 3), 0}, {"none", true, "", 0}};
    for (const auto& r : rows) {
        // SQLite rejects binds on a statement that has been stepped and not reset, so each pass
        // resets first.
        put.Reset();
        put.Bind(1, r.key);
        if (r.text) {
            put.Bind(2, std::string_view(r.value));
        } else {
            put.Bind(2, r.number);
        }
        EXPECT_EQ(put.Step(), SQLITE_DONE);
    }
    sqlite3_exec(m.db, "UPDATE t SET v = NULL WHERE k = 'none'", nullptr, nullptr, nullptr);

    SqlStatement get(m.db, "SELECT v FROM t WHERE k = ?1", true);
    get.Bind(1, "coins");
    ASSERT_EQ(get.Step(), SQLITE_ROW);
    EXPECT_EQ(get.ColumnType(0), SQLITE_INTEGER);
    EXPECT_EQ(get.ColumnInt(0), 4'000'000'000);
    get.Reset();
    get.Bind(1, "name");
    ASSERT_EQ(get.Step(), SQLITE_ROW);
    EXPECT_EQ(get.ColumnText(0), std::string("a\0b", 3)) << "text is read to its length, not to a NUL";
    get.Reset();
    get.Bind(1, "none");
    ASSERT_EQ(get.Step(), SQLITE_ROW);
    EXPECT_EQ(get.ColumnType(0), SQLITE_NULL);
    EXPECT_EQ(get.ColumnText(0), "");
    get.Reset();
    // Reset alone keeps the bound key "none"; clearing makes it NULL, and k = NULL matches no row.
    get.ClearBindings();
    EXPECT_EQ(get.Step(), SQLITE_DONE) << "no key bound finds nothing";
}

TEST(SqlStatement, AStatementThatDoesNotPrepareIsEmptyAndAMovedOneFinalisedOnce) {
    MemoryDb m;
    SqlStatement broken(m.db, "SELECT FROM nowhere");
    EXPECT_FALSE(broken.Ready());
    EXPECT_EQ(broken.PrepareResult(), SQLITE_ERROR);
    // With nothing prepared, Step reports misuse instead of running.
    EXPECT_EQ(broken.Step(), SQLITE_MISUSE);

    SqlStatement first(m.db, "SELECT 1");
    // The raw handle is remembered to show that both moves pass on the same statement and do not
    // prepare a new one.
    sqlite3_stmt* handle = first.Handle();
    SqlStatement second(std::move(first));
    EXPECT_FALSE(first.Ready());
    EXPECT_EQ(second.Handle(), handle);
    first = std::move(second);
    EXPECT_EQ(first.Handle(), handle);
    EXPECT_EQ(first.Step(), SQLITE_ROW);
    EXPECT_EQ(first.ColumnInt(0), 1);
    first.Reset();
    // Every statement of the connection is finalised by its owner: it closes cleanly.
    first = SqlStatement();
    // Given a null statement, sqlite3_next_stmt returns the connection's first one, so null here
    // means none is left.
    EXPECT_EQ(sqlite3_next_stmt(m.db, nullptr), nullptr);
}

// Settings copied from one file to another keep every kind they were stored as, a NULL included.
TEST(SqlStatement, AValueReadIsBoundAgainAsTheKindItWas) {
    MemoryDb from;
    // One row for each SQLite storage class; the blob starts with a zero byte, so handling it as
    // NUL-terminated text would lose it.
    sqlite3_exec(from.db, "INSERT INTO t VALUES('i', 7), ('r', 2.5), ('s', 'x'), ('b', x'00ff'), ('n', NULL)", nullptr,
                 nullptr, nullptr);
    MemoryDb to;
    SqlStatement all(from.db, "SELECT k, v FROM t");
    SqlStatement put(to.db, "INSERT INTO t(k, v) VALUES(?1, ?2)");
    while (all.Step() == SQLITE_ROW) {
        put.Reset();
        put.Bind(1, all.ColumnText(0));
        // The column value belongs to the current row of the source statement, so it is bound
        // before the loop steps on. A NULL column goes in as a null pointer.
        put.Bind(2, all.ColumnType(1) == SQLITE_NULL ? nullptr : all.ColumnValue(1));
        ASSERT_EQ(put.Step(), SQLITE_DONE);
    }
    // quote turns NULL into the text NULL; joining a bare NULL with || would make the whole entry
    // NULL, and group_concat would skip that row.
    SqlStatement kinds(to.db, "SELECT group_concat(k || ':' || typeof(v) || ':' || quote(v), ' ') FROM t");
    ASSERT_EQ(kinds.Step(), SQLITE_ROW);
    EXPECT_EQ(kinds.ColumnText(0), "i:integer:7 r:real:2.5 s:text:'x' b:blob:X'00FF' n:null:NULL");
}
