/*
 * Runs the review as a routine over two service tasks, polling each for completion: the first
 * yields the info that the second needs to launch the prompt. A failure in either is logged and
 * ends the attempt, with nothing reported to the caller.
 */
#include "framework/ads/InAppReview.h"

#include "engine/core/Log.h"
#include "framework/ads/RunningPlatform.h"

void InAppReview::OnCreate() {
    // The first component created stays the instance while it lives.
    if (!instance) instance = this;
}

void InAppReview::RequestInAppReview() {
    if (RunningPlatformInfo::Current() != RunningPlatform::Android) return;
    StartRoutine(RequestReview());
}

engine::Routine InAppReview::RequestReview() {
    engine::Log::Info("Requested Review");
    _reviewManager = &platform::ReviewService::Default();
    const platform::Task<platform::ReviewRequest> request = _reviewManager->RequestReviewFlow();
    // Named first: a capturing lambda written inside a co_await expression is freed twice by g++ 12.
    auto requested = [request] { return request.IsCompleted(); };
    co_await engine::WaitUntil(requested);
    // Completion includes failure, so this check must come before Result is read.
    if (!request.IsCompletedSuccessfully()) {
        engine::Log::Info("ERROR REQUESTING REVIEW  " + request.Exception().Message());
        co_return;
    }
    // A task that succeeded can still carry an error code from the service, so both are tested.
    if (request.Result().error != platform::ReviewErrorCode::NoError) {
        engine::Log::Info(std::string("ERROR REQUESTING REVIEW  ") +
                          platform::ReviewErrorCodeName(request.Result().error));
        co_return;
    }
    _playReviewInfo = request.Result().info;
    const platform::Task<> launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
    auto launched = [launch] { return launch.IsCompleted(); };
    co_await engine::WaitUntil(launched);
    if (launch.IsFaulted())
        engine::Log::Warning("[InAppReview] The review flow failed: " + launch.Exception().Message());
    // The info serves one launch and is dropped whether that worked or not; the next request
    // fetches its own.
    _playReviewInfo.reset();
}
