#pragma once
// The document database: collections of documents, each a map of named fields. The game only
// reads whole collections; the query is a task.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/common/Task.h"

namespace platform {

class DocumentSnapshot {
public:
    DocumentSnapshot(std::string id, nlohmann::json fields) : id_(std::move(id)), fields_(std::move(fields)) {}

    const std::string& Id() const { return id_; }
    bool Contains(const std::string& field) const { return fields_.is_object() && fields_.contains(field); }
    // A field's text form: text as it is, numbers and booleans as JSON writes them, null as "";
    // none when the document lacks the field.
    std::optional<std::string> GetText(const std::string& field) const;
    // Every field in its text form.
    std::map<std::string, std::string> ToDictionary() const;
    const nlohmann::json& Fields() const { return fields_; }

private:
    std::string id_;
    nlohmann::json fields_;
};

struct QuerySnapshot {
    std::vector<DocumentSnapshot> Documents;  // in the collection's order
};

class DocumentDatabase {
public:
    virtual ~DocumentDatabase() = default;
    virtual Task<QuerySnapshot> GetCollectionAsync(const std::string& collection) = 0;

    static DocumentDatabase& Default();
    static void SetDefault(std::shared_ptr<DocumentDatabase> database);
};

}  // namespace platform
