/*
 * Fills five parallel lists of house-ad texts from a document database collection. OnServicesInit
 * starts an asynchronous query, and its main-thread continuation hands a successful result to
 * ReadDocuments, which appends one entry per document to each list. isDataRetrive is set only once
 * the whole snapshot has been read, so that flag, not the list sizes, marks the data as complete.
 */
#include "ads/RetriveDocumentData.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "platform/cloud/DocumentDatabase.h"

void RetriveDocumentData::OnServicesInit() {
    engine::Log::Info("[RetriveDocumentData] Reading the house ads from the document database");
    platform::Task<platform::QuerySnapshot> query = platform::DocumentDatabase::Default().GetCollectionAsync(kCollection);
    // The continuation runs later, so it captures a Ref it can test instead of a bare this.
    const engine::Ref<RetriveDocumentData> self(this);
    query.ContinueOnMainThread([self](const platform::Task<platform::QuerySnapshot>& done) {
        if (!self) return;
        if (!done.IsCompletedSuccessfully()) {
            // No house ads this run; the ads that wait for them keep waiting.
            engine::Log::Warning("[RetriveDocumentData] The house ads could not be read: " + done.Exception().Message());
            return;
        }
        self->ReadDocuments(done.Result());
    });
}

void RetriveDocumentData::ReadDocuments(const platform::QuerySnapshot& snapshot) {
    static const char* const kFields[] = {"appNameiOS", "appNameAndroid", "iconPath", "appstoreLink", "playstoreLink"};
    // Paired with kFields by index: the text of kFields[2] goes to lists[2], so both arrays must
    // keep the same order and length.
    std::vector<std::string>* lists[] = {&appNameIOS, &appNameAndroid, &iconPath, &appstoreLink, &playstoreLink};
    for (const platform::DocumentSnapshot& document : snapshot.Documents) {
        std::string values[5];
        for (int i = 0; i < 5; ++i) {
            std::optional<std::string> text = document.GetText(kFields[i]);
            if (!text) {
                engine::Log::Warning("[RetriveDocumentData] The house ad " + document.Id() + " has no " + kFields[i] +
                                     "; no house ads this run");
                // If the third document lacks a field, the first two are already in the lists, but
                // isDataRetrive is not set.
                return;
            }
            values[i] = std::move(*text);
        }
        // All five or none, so the lists stay parallel.
        for (int i = 0; i < 5; ++i) lists[i]->push_back(std::move(values[i]));
    }
    // An empty snapshot also gets here, with nothing appended.
    isDataRetrive = true;
    engine::Log::Info("Read all data from the users collection.");
}
