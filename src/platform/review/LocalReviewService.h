#pragma once
// The local review service. Requests answer after a short delay with the configured error code.
// A launch shows the prompt through the prompt handler (the game can turn it into a popup; without
// one a line is logged) at most `maxPromptsPerRun` times, as stores ration their prompts; the
// launch completes either way.

#include <functional>
#include <mutex>
#include <set>

#include "platform/common/BackgroundQueue.h"
#include "platform/review/ReviewService.h"

namespace platform {

struct LocalReviewOptions {
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    long delayMs = 20;
    int maxPromptsPerRun = 1;

    // From the "review" settings: {"error": "StoreNotFound", "max_prompts": 1}.
    static LocalReviewOptions FromSettings();
};

class LocalReviewService : public ReviewService {
public:
    explicit LocalReviewService(LocalReviewOptions options = {}) : options_(options) {}

    Task<ReviewRequest> RequestReviewFlow() override;
    Task<> LaunchReviewFlow(const ReviewInfo& info) override;

    // Called on the main thread when the store would show its rating prompt.
    void SetPromptHandler(std::function<void()> handler);
    int PromptsShown() const;
    void SetOptions(LocalReviewOptions options);

private:
    mutable std::mutex mutex_;
    LocalReviewOptions options_;
    std::function<void()> promptHandler_;
    std::uint64_t nextInfo_ = 1;
    std::set<std::uint64_t> issued_;
    int promptsShown_ = 0;
    BackgroundQueue queue_{"Review"};
};

}  // namespace platform
