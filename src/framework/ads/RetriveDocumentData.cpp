/*
 * Starts an asynchronous query and, back on the main thread, turns its documents into the five
 * parallel lists. Each run of the callback with the component alive ends in one of two flags:
 * isReadFailed for a failed query, isDataRetrive once the lists are filled. Code that waits for
 * the ads should watch both.
 */
#include "framework/ads/RetriveDocumentData.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "platform/cloud/DocumentDatabase.h"

void RetriveDocumentData::OnServicesInit() {
    engine::Log::Info("[RetriveDocumentData] Reading the house ads from the document database");
    platform::Task<platform::QuerySnapshot> query =
        platform::DocumentDatabase::Default().GetCollectionAsync(kCollection);
    // The query can finish after this component is gone, so the callback holds a Ref and tests it.
    const engine::Ref<RetriveDocumentData> self(this);
    query.ContinueOnMainThread([self](const platform::Task<platform::QuerySnapshot>& done) {
        if (!self) return;
        if (!done.IsCompletedSuccessfully()) {
            // No house ads this run; the ad waiting for them gives up.
            engine::Log::Warning("[RetriveDocumentData] The house ads could not be read: " +
                                 done.Exception().Message());
            self->isReadFailed = true;
            return;
        }
        self->ReadDocuments(done.Result());
    });
}

void RetriveDocumentData::ReadDocuments(const platform::QuerySnapshot& snapshot) {
    static const char* const kFields[] = {"appNameiOS", "appNameAndroid", "iconPath", "appstoreLink", "playstoreLink"};
    // Must keep the order of kFields, since the index i pairs a field with its list.
    std::vector<std::string>* lists[] = {&appNameIOS, &appNameAndroid, &iconPath, &appstoreLink, &playstoreLink};
    for (const platform::DocumentSnapshot& document : snapshot.Documents) {
        // Values are gathered here first, so a document that lacks iconPath fails at i = 2 and its
        // two names never reach the lists.
        std::string values[5];
        bool whole = true;
        for (int i = 0; i < 5 && whole; ++i) {
            std::optional<std::string> text = document.GetText(kFields[i]);
            if (!text) {
                // One bad document costs only itself.
                engine::Log::Warning("[RetriveDocumentData] The house ad " + document.Id() + " has no " + kFields[i] +
                                     "; it is skipped");
                whole = false;
                break;
            }
            values[i] = std::move(*text);
        }
        if (!whole) continue;
        // All five or none, so the lists stay parallel.
        for (int i = 0; i < 5; ++i) lists[i]->push_back(std::move(values[i]));
    }
    // Set even when the collection was empty or every document was skipped, so AppCount can still
    // be 0.
    isDataRetrive = true;
    engine::Log::Info("Read all data from the users collection.");
}
