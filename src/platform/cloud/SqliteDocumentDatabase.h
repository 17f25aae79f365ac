#pragma once
// Documents in a SQLite file ("documents.db" in the cache folder unless given), one table
//   documents(collection TEXT, id TEXT, fields TEXT /* a JSON object */, PRIMARY KEY(collection, id))
// read in the order the documents were added. A new database is seeded with the house-ad
// collection "inhouseads": three made-up games of our own. Queries run on the workers;
// a delay and a failure can be set to try the game's waiting and failure paths.

#include <mutex>
#include <string>

#include "platform/cloud/DocumentDatabase.h"
#include "platform/common/BackgroundQueue.h"

struct sqlite3;

namespace platform {

struct DocumentDatabaseOptions {
    std::string path;     // empty: "documents.db" in the cache folder
    long delayMs = 30;    // latency of each query
    std::string failure;  // non-empty: every query faults with this text
    bool seed = true;     // fill a new database with the house-ad games

    // From the "document_db" settings: {"delay_ms": ..., "failure": ..., "seed": true}.
    static DocumentDatabaseOptions FromSettings();
};

class SqliteDocumentDatabase : public DocumentDatabase {
public:
    explicit SqliteDocumentDatabase(DocumentDatabaseOptions options = {});
    ~SqliteDocumentDatabase() override;

    Task<QuerySnapshot> GetCollectionAsync(const std::string& collection) override;

    // Adds or replaces, or removes, a document (synchronous; tools and tests). `fields` must be
    // an object. Both throw when the database refuses the change.
    void Put(const std::string& collection, const std::string& id, const nlohmann::json& fields);
    void Remove(const std::string& collection, const std::string& id);
    void SetOptions(DocumentDatabaseOptions options);
    std::string Path() const;

private:
    sqlite3* Db();  // opens on first use; under mutex_
    QuerySnapshot Query(const std::string& collection);

    DocumentDatabaseOptions options_;
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    BackgroundQueue queue_{"DocumentDatabase"};
};

}  // namespace platform
