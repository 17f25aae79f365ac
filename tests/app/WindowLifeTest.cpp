// The desktop window's life on a test clock: minimising is not leaving the app until the window
// has stayed minimised long enough, and where a window opens on the displays there are.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "app/WindowLife.h"
#include "app/WindowPlacement.h"

using Lexiweave::WindowLife;
using Lexiweave::WindowPlacement;
using Lexiweave::WindowRect;
using Change = WindowLife::Change;

TEST(WindowLife, AShortMinimiseIsNoTripToTheBackgroundAndALongOneIs) {
    WindowLife life;  // five minutes
    EXPECT_EQ(life.SetMinimised(false, 0), Change::None) << "shown at start: nothing to do";
    EXPECT_EQ(life.SetMinimised(true, 10), Change::Minimised);
    EXPECT_EQ(life.SetMinimised(true, 11), Change::None) << "a second event of the same state";
    EXPECT_EQ(life.Tick(10 + 299), Change::None);
    // The repeated event at 11 must not restart the clock: counted from 10, 299 of the 300 seconds
    // are gone and 1 is left; counted from 11 it would be 2.
    EXPECT_DOUBLE_EQ(life.SecondsUntilBackground(10 + 299), 1.0);
    EXPECT_EQ(life.SetMinimised(false, 10 + 299), Change::Restored) << "299 s away: no app-open ad";
    EXPECT_EQ(life.Tick(2000), Change::None) << "shown, it never goes to the background";
    EXPECT_EQ(life.SecondsUntilBackground(2000), std::numeric_limits<double>::infinity());

    EXPECT_EQ(life.SetMinimised(true, 3000), Change::Minimised);
    // Exactly 300 seconds after 3000, so reaching the limit is enough.
    EXPECT_EQ(life.Tick(3300), Change::WentToBackground);
    EXPECT_TRUE(life.InBackground());
    EXPECT_EQ(life.Tick(3400), Change::None) << "once";
    EXPECT_EQ(life.SecondsUntilBackground(3400), std::numeric_limits<double>::infinity());
    // Counted from the minimise at 3000, not from the move to the background at 3300.
    EXPECT_DOUBLE_EQ(life.MinimisedFor(3400), 400.0);
    // CameBack instead of Restored tells the caller that the background had been reached.
    EXPECT_EQ(life.SetMinimised(false, 3500), Change::CameBack);
    EXPECT_FALSE(life.InBackground());
    EXPECT_FALSE(life.Minimised());
}

TEST(WindowPlacement, TheDefaultWindowFitsTheUsableAreaWithItsFrameKeepingItsShape) {
    struct Case {
        const char* name;
        WindowRect usable;
        // Only w and h are compared with the result; x and y stay 0 in the rows, and the position
        // is checked by its margins.
        WindowRect placed;
    };
    const Case cases[] = {
        // A 1366 x 768 laptop with a 32-row panel: 688 rows for the window, 9:16 kept.
        {"laptop", {0, 32, 1366, 736}, {0, 0, 387, 688}},
        {"full HD", {0, 0, 1920, 1040}, {0, 0, 540, 960}},
        {"a second display to the left", {-1280, 0, 1280, 1024}, {0, 0, 540, 960}},
        {"narrow and tall", {0, 0, 400, 1400}, {0, 0, 384, 682}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowRect r = WindowPlacement::Fit(540, 960, c.usable);
        EXPECT_EQ(r.w, c.placed.w);
        EXPECT_EQ(r.h, c.placed.h);
        EXPECT_LE(r.w + WindowPlacement::kFrameWidth, c.usable.w);
        EXPECT_LE(r.h + WindowPlacement::kFrameHeight, c.usable.h);
        // Centred: as much room on either side.
        EXPECT_NEAR(r.x - c.usable.x, c.usable.x + c.usable.w - (r.x + r.w + WindowPlacement::kFrameWidth), 1);
        // One pixel of slack, because odd spare room cannot be halved: across the laptop, 1366 -
        // 387 - 16 for the frame leaves 963 columns, 481 and 482.
        EXPECT_NEAR(r.y - c.usable.y, c.usable.y + c.usable.h - (r.y + r.h + WindowPlacement::kFrameHeight), 1);
    }
}

TEST(WindowPlacement, AKeptWindowComesBackWhereItWasUnlessItsDisplayIsGone) {
    const std::vector<WindowRect> two = {{0, 0, 1920, 1040}, {1920, 0, 1366, 736}};
    struct Case {
        const char* name;
        WindowRect kept;
        std::vector<WindowRect> displays;
        bool restored;
        // Compared only when a window is restored, so the refused rows leave it empty.
        WindowRect expected;
    };
    // A kept window is shrunk or moved until it fits with its frame. The one half off the edge
    // spans columns 1700 to 2240 on a display 1920 wide, so x becomes 1920 - 540 - 16 = 1364 and y
    // becomes 1040 - 900 - 48 = 92. The sliver has just 20 columns on screen, too few to count as
    // being there.
    const Case cases[] = {
        {"as it was", {300, 40, 600, 900}, two, true, {300, 40, 600, 900}},
        {"on the second display", {2000, 10, 400, 600}, two, true, {2000, 10, 400, 600}},
        {"too tall for the laptop it is on now", {2000, 0, 540, 960}, two, true, {2000, 0, 387, 688}},
        {"half off the edge: pulled in", {1700, 100, 540, 900}, {{0, 0, 1920, 1040}}, true, {1364, 92, 540, 900}},
        {"its display unplugged", {2000, 10, 400, 600}, {{0, 0, 1920, 1040}}, false, {}},
        {"a sliver left on screen", {1900, 10, 400, 600}, {{0, 0, 1920, 1040}}, false, {}},
        {"a size too small to be real", {10, 10, 20, 20}, two, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = WindowPlacement::Restore(c.kept, c.displays);
        // Stops the whole test at the first mismatch, so later rows do not run after it.
        ASSERT_EQ(r.has_value(), c.restored);
        if (r) {
            EXPECT_EQ(*r, c.expected);
        }
    }
}
