#pragma once
// Reports installs and app opens. It asks for the services itself at start (independently of the
// services-ready signal): once they are available it sends "InstallCount" the first time after an
// installation ("First_Install" in the preferences store remembers it) and "AppOpen" every run.
// Kept across scene loads; a second one destroys itself.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/cloud/CloudApp.h"
#include "platform/cloud/DependencyChecker.h"

class AnalyticsManager : public engine::Component {
public:
    std::shared_ptr<platform::CloudApp> app;
    std::int32_t m_click_times = 0;
    bool isServicesInitialized = false;

    static AnalyticsManager* Instance() { return instance.Get(); }

    // For a test control: one more "AppOpen".
    void _TestEvent();

    void OnCreate() override;

private:
    void InitilizeServices();
    void OnDependenciesChecked(const platform::Task<platform::DependencyStatus>& check);
    void RegisterInstallEvent();
    void RegisterAppOpenEvent();

    static inline engine::Ref<AnalyticsManager> instance;
};
