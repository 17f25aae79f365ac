#pragma once
// The services' app handle. The game takes the default app once the dependency check says the
// services are available and keeps it for the run; the handle names the app and its options.

#include <memory>
#include <string>

namespace platform {

class CloudApp {
public:
    const std::string& Name() const { return name_; }
    // The project the local services pretend to belong to ("services.json", section "app").
    const std::string& ProjectId() const { return projectId_; }

    static std::shared_ptr<CloudApp> DefaultInstance();

private:
    CloudApp(std::string name, std::string projectId) : name_(std::move(name)), projectId_(std::move(projectId)) {}
    std::string name_;
    std::string projectId_;
};

}  // namespace platform
