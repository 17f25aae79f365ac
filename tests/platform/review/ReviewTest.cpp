/*
 * Drives the local review service through its two steps: a request that yields review info, then a
 * launch that spends it. A request is waited for directly, while a launch is waited for by
 * stepping an engine loop frame by frame until its task completes.
 */
#include <gtest/gtest.h>

#include "PlatformTestKit.h"
#include "engine/core/Log.h"
#include "platform/review/LocalReviewService.h"

using platform::LocalReviewOptions;
using platform::LocalReviewService;
using platform::ReviewErrorCode;

TEST(Review, ARequestedFlowLaunchesThePromptOncePerRun) {
    testkit::EngineLoop loop;
    LocalReviewService review(LocalReviewOptions{ReviewErrorCode::NoError, 5, 1});
    int prompts = 0;
    review.SetPromptHandler([&] { ++prompts; });

    auto request = review.RequestReviewFlow();
    ASSERT_TRUE(request.Wait(5.0));
    ASSERT_EQ(request.Result().error, ReviewErrorCode::NoError);
    auto launch = review.LaunchReviewFlow(request.Result().info);
    ASSERT_TRUE(loop.PumpUntil([&] { return launch.IsCompleted(); }));
    EXPECT_TRUE(launch.IsCompletedSuccessfully());
    EXPECT_EQ(prompts, 1);

    auto reused = review.LaunchReviewFlow(request.Result().info);
    EXPECT_TRUE(reused.IsFaulted()) << "review info is good for one launch";

    auto second = review.RequestReviewFlow();
    ASSERT_TRUE(second.Wait(5.0));
    // This launch has new info and succeeds, yet the prompt count stays at 1, so a successful
    // launch does not tell the caller that a prompt was shown.
    auto quiet = review.LaunchReviewFlow(second.Result().info);
    ASSERT_TRUE(loop.PumpUntil([&] { return quiet.IsCompleted(); }));
    EXPECT_TRUE(quiet.IsCompletedSuccessfully()) << "the store keeps quiet, and the flow still ends";
    EXPECT_EQ(prompts, 1);
}

TEST(Review, ARefusedRequestGivesItsErrorCode) {
    LocalReviewService review(LocalReviewOptions{ReviewErrorCode::StoreNotFound, 0, 1});
    auto request = review.RequestReviewFlow();
    ASSERT_TRUE(request.Wait(5.0));
    // A refused request still completes with a readable result: the refusal is in its error field,
    // and launching with the info it carries faults.
    EXPECT_EQ(request.Result().error, ReviewErrorCode::StoreNotFound);
    EXPECT_STREQ(platform::ReviewErrorCodeName(request.Result().error), "StoreNotFound");
    EXPECT_TRUE(review.LaunchReviewFlow(request.Result().info).IsFaulted());
}
