#pragma once
// Asks the store's in-app review service for its rating prompt. Only the Android store has one
// here; elsewhere a request does nothing. Whether the prompt shows is the store's decision.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/review/ReviewService.h"

class InAppReview : public engine::Component {
public:
    static InAppReview* Instance() { return instance.Get(); }

    void RequestInAppReview();
    void RequestReviewForIPhone() {}

    void OnCreate() override;

    static void ResetInstanceForTests() { instance = nullptr; }

private:
    engine::Routine RequestReview();

    platform::ReviewService* _reviewManager = nullptr;
    std::optional<platform::ReviewInfo> _playReviewInfo;

    static inline engine::Ref<InAppReview> instance;
};
