#pragma once
// Brings the cloud services up once per run: the dependency check first, and when the services
// are usable one services-ready signal, whose listeners (crash reports, analytics, push messages,
// house-ad data, remote configuration) the scene connects. When the check fails nothing is
// signalled and those listeners stay idle for the run; there is no retry.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"
#include "platform/cloud/CloudApp.h"

class ServicesInit : public engine::Component {
public:
    enum class State { Created, Checking, Ready, Failed };

    // The services' default app, taken once they are ready.
    std::shared_ptr<platform::CloudApp> app;
    // The services-ready signal; raised once, on the main thread.
    engine::UIEvent<> servicesInitilize;

    // The first instance created.
    static ServicesInit* Instace() { return instace.Get(); }

    State CurrentState() const { return state; }

    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine InitlizeServicesCoro();

    State state = State::Created;
    static inline engine::Ref<ServicesInit> instace;
};
