#pragma once
// The store's in-app review: request a review flow (review info, or an error code), then launch
// it with that info. Whether a rating prompt actually shows is the store's decision.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/common/Task.h"

namespace platform {

enum class ReviewErrorCode { NoError, StoreNotFound, InvalidRequest, ErrorValue };

// "NoError", "StoreNotFound", ...
const char* ReviewErrorCodeName(ReviewErrorCode code);

struct ReviewInfo {
    std::uint64_t id = 0;
};

struct ReviewRequest {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewInfo info;  // valid when error is NoError
};

class ReviewService {
public:
    virtual ~ReviewService() = default;
    // Always completes; a refusal is an error code, not a fault.
    virtual Task<ReviewRequest> RequestReviewFlow() = 0;
    // Faults for info that was not handed out or was used already.
    virtual Task<> LaunchReviewFlow(const ReviewInfo& info) = 0;

    static ReviewService& Default();
    static void SetDefault(std::shared_ptr<ReviewService> service);
};

}  // namespace platform
