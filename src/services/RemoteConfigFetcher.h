#pragma once
// Remote configuration. Only the value the game controller reads is here, with its default;
// the stored value and the fetch come with the services issue.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RemoteConfigFetcher : public engine::Component {
public:
    double display_Ads_After = 2.0;

    static RemoteConfigFetcher* Instance() { return instance.Get(); }
    void OnCreate() override {
        if (!instance) instance = this;
    }

private:
    static inline engine::Ref<RemoteConfigFetcher> instance;
};
