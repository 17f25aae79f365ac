/*
 * Simulates a store's review flow inside the process. A request hands out a numbered info, or the
 * configured error, after a delay; a launch uses that number up and posts the prompt to the main
 * thread. The mutex guards the options, the handler, the issued numbers and the prompt count, and
 * is released before any work is queued or posted.
 */
#include "platform/review/LocalReviewService.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/common/DefaultService.h"
#include "platform/common/Settings.h"

namespace platform {

namespace {
struct CodeName {
    ReviewErrorCode code;
    const char* name;
};
// Serves both directions: code to name for ReviewErrorCodeName, and name to code for the settings.
constexpr CodeName kCodeNames[] = {
    {ReviewErrorCode::NoError, "NoError"},
    {ReviewErrorCode::StoreNotFound, "StoreNotFound"},
    {ReviewErrorCode::InvalidRequest, "InvalidRequest"},
    {ReviewErrorCode::ErrorValue, "ErrorValue"},
};

}  // namespace

const char* ReviewErrorCodeName(ReviewErrorCode code) {
    for (const auto& c : kCodeNames) {
        if (c.code == code) return c.name;
    }
    return "ErrorValue";
}

LocalReviewOptions LocalReviewOptions::FromSettings() {
    LocalReviewOptions o;
    const auto s = Settings::Section("review");
    // A name that matches no table entry leaves requestError at its default, NoError. The delay is
    // not read from the settings.
    const std::string error = Settings::Text(s, "error", "NoError");
    for (const auto& c : kCodeNames) {
        if (error == c.name) o.requestError = c.code;
    }
    o.maxPromptsPerRun = static_cast<int>(Settings::Number(s, "max_prompts", o.maxPromptsPerRun, 0, 1000));
    return o;
}

void LocalReviewService::SetPromptHandler(std::function<void()> handler) {
    std::lock_guard lock(mutex_);
    promptHandler_ = std::move(handler);
}

int LocalReviewService::PromptsShown() const {
    std::lock_guard lock(mutex_);
    return promptsShown_;
}

void LocalReviewService::SetOptions(LocalReviewOptions options) {
    std::lock_guard lock(mutex_);
    options_ = options;
}

Task<ReviewRequest> LocalReviewService::RequestReviewFlow() {
    TaskCompletionSource<ReviewRequest> source;
    ReviewRequest answer;
    long delay;
    {
        // The answer is fixed here, before the delay, so a later SetOptions does not change a
        // request already under way. Numbers start at 1, so a default ReviewInfo with id 0 never
        // counts as issued.
        std::lock_guard lock(mutex_);
        delay = options_.delayMs;
        answer.error = options_.requestError;
        if (answer.error == ReviewErrorCode::NoError) {
            answer.info.id = nextInfo_++;
            issued_.insert(answer.info.id);
        }
    }
    queue_.RunAfter(
        delay, [source, answer]() mutable { source.SetResult(answer); }, source.Canceller());
    return source.GetTask();
}

Task<> LocalReviewService::LaunchReviewFlow(const ReviewInfo& info) {
    std::function<void()> handler;
    {
        std::lock_guard lock(mutex_);
        // Checking and removing are one step under the lock, so of two launches with the same info
        // only the first passes.
        if (!issued_.erase(info.id)) {
            return Task<>::FromFailure(
                TaskFailure("The review info was not issued or was used already", "InvalidRequest"));
        }
        // The info is already used up here. With a cap of 1, a second launch with a fresh info
        // completes without a prompt.
        if (promptsShown_ >= options_.maxPromptsPerRun) return Task<>::FromResult({});
        ++promptsShown_;
        // Copied so that it runs without the lock held; a handler may then call PromptsShown or
        // SetPromptHandler without a deadlock.
        handler = promptHandler_;
    }
    TaskCompletionSource<> source;
    // The prompt shows on the main thread, like the store's own overlay.
    MainThread::Current().Post([handler, source]() mutable {
        if (handler) {
            // The launch completes even when the game's popup fails.
            engine::Engine::Guarded("review prompt", "Review", handler);
        } else {
            engine::Log::Info("[Review] The store's rating prompt shows now");
        }
        source.SetResult();
    });
    return source.GetTask();
}

ReviewService& ReviewService::Default() {
    return DefaultService<ReviewService>::Get(
        [] { return std::make_shared<LocalReviewService>(LocalReviewOptions::FromSettings()); });
}

void ReviewService::SetDefault(std::shared_ptr<ReviewService> service) {
    DefaultService<ReviewService>::Set(std::move(service));
}

}  // namespace platform
