/*
 * Builds the default app handle on the first call, with its project id from settings, then shares
 * it.
 */
#include "platform/cloud/CloudApp.h"

#include "platform/common/Settings.h"

namespace platform {

std::shared_ptr<CloudApp> CloudApp::DefaultInstance() {
    static std::shared_ptr<CloudApp> app(
        new CloudApp("[DEFAULT]", Settings::Text(Settings::Section("app"), "project_id", "lexiweave-local")));
    return app;
}

}  // namespace platform
