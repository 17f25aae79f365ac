#pragma once
// Configures crash reporting once the services are ready: exceptions that escape the game's code
// are reported as non-fatal, so one failing operation does not count as a crash of the app.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CrashReportInit : public engine::Component {
public:
    // The first instance created.
    static CrashReportInit* Instace() { return instace.Get(); }

    // Listener of the services-ready signal.
    void OnServicesInit();

    void OnCreate() override;

private:
    static inline engine::Ref<CrashReportInit> instace;
};
