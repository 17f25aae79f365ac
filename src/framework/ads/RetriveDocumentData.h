#pragma once
// The promoted apps of the house ads, read once per run from the document database's
// "inhouseads" collection when the services are ready: five parallel lists, one entry per
// document in the collection's order, and a flag once every document has been read. A document
// that lacks a field is skipped; a query that fails sets a flag of its own, so what waits for the
// data can give up.

#include <string>
#include <vector>

#include "framework/foundation/SingletonComponent.h"

namespace platform {
struct QuerySnapshot;
}  // namespace platform

class RetriveDocumentData : public Tallowcraft::SingletonComponent<RetriveDocumentData> {
public:
    static constexpr const char* kCollection = "inhouseads";

    std::vector<std::string> appNameIOS;
    std::vector<std::string> appNameAndroid;
    std::vector<std::string> iconPath;
    std::vector<std::string> appstoreLink;
    std::vector<std::string> playstoreLink;
    bool isDataRetrive = false;
    // The query failed: no house ads this run.
    bool isReadFailed = false;

    // The services-ready listener: queries the collection.
    void OnServicesInit();
    // Appends the documents of a finished query (on the main thread); public for tests.
    void ReadDocuments(const platform::QuerySnapshot& snapshot);

    std::size_t AppCount() const { return appNameAndroid.size(); }
};
