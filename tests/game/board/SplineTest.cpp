/*
 * Checks the tridiagonal solver and the cubic spline whose knot slopes come from such a system.
 * The matrix tests cover solving, access by row and column, and printing. The spline tests go from
 * fitting to evaluating, which must happen in that order, and cover natural ends, given end
 * slopes, refused input and curves through points in the plane. Expected values are small enough
 * to work out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "game/board/internal/CubicSpline.h"
#include "game/board/internal/TriDiagonalMatrixF.h"

using Lexiweave::CubicSpline;
using Lexiweave::TriDiagonalMatrixF;

namespace {
// Passed as an end slope, NaN means that none is given and the spline ends naturally there.
// Infinity is not accepted in its place.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
}

TEST(TriDiagonalMatrixF, SolveGivesTheVectorThatMultipliesBackToTheRightHandSide) {
    TriDiagonalMatrixF m(4);
    // Row i reads A[i], B[i], C[i] from left to right. A[0] and C[3] fall outside the matrix and
    // are set to 0.
    const float a[] = {0, 1, 2, 1}, b[] = {4, 5, 6, 3}, c[] = {1, 2, 1, 0};
    for (int i = 0; i < 4; ++i) {
        m.A[i] = a[i];
        m.B[i] = b[i];
        m.C[i] = c[i];
    }
    const std::vector<float> d{1, -2, 3, 4};
    const std::vector<float> x = m.Solve(d);
    ASSERT_EQ(x.size(), 4u);
    for (int r = 0; r < 4; ++r) {
        float sum = 0;
        // Multiplying by the full rows through the indexer also relies on entries off the three
        // diagonals reading as 0.
        for (int col = 0; col < 4; ++col) sum += m(r, col) * x[col];
        EXPECT_NEAR(sum, d[r], 1e-5f) << "row " << r;
    }
}

TEST(TriDiagonalMatrixF, IndexerAddressesTheThreeDiagonalsOnly) {
    TriDiagonalMatrixF m(3);
    m.Set(1, 0, 7);  // sub-diagonal: A[1]
    m.Set(1, 1, 8);  // main: B[1]
    m.Set(1, 2, 9);  // super: C[1]
    EXPECT_EQ(m.A[1], 7);
    EXPECT_EQ(m.B[1], 8);
    EXPECT_EQ(m.C[1], 9);
    // Entries off the diagonals can be read, as 0, but not written.
    EXPECT_EQ(m.Get(0, 2), 0.0f);
    EXPECT_THROW(m.Set(0, 2, 1.0f), std::invalid_argument);
    try {
        m.Set(2, 0, 1.0f);
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Only the main, super, and sub diagonals can be set.");
    }
    try {
        m.Solve({1, 2});
        FAIL() << "a right-hand side of the wrong size must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The input d is not the same size as this matrix.");
    }
}

TEST(TriDiagonalMatrixF, DisplayStringShowsEveryEntryWithPrefixAndFormat) {
    TriDiagonalMatrixF m(2);
    m.Set(0, 0, 1.5f);
    m.Set(0, 1, -2);
    m.Set(1, 0, 0.25f);
    m.Set(1, 1, 3);
    // The format applies to each entry and the prefix to each row. 0.25 lies exactly between two
    // one-decimal values and prints as 0.2.
    EXPECT_EQ(m.ToDisplayString(":F1", "> "), "> 1.5, -2.0\n> 0.2, 3.0\n");
    EXPECT_EQ(m.ToDisplayString("", ""), "1.5, -2\n0.25, 3\n");
    // An empty matrix has no rows to print, so it gives a short text with the prefix and no line
    // break.
    EXPECT_EQ(TriDiagonalMatrixF().ToDisplayString("", "# "), "# 0x0 Matrix");
}

TEST(CubicSpline, NaturalFitThroughAPeakHasTheKnownCoefficientsAndValues) {
    CubicSpline s;
    s.Fit({0, 1, 2}, {0, 1, 0}, kNaN, kNaN);
    ASSERT_EQ(s.CoefficientsA().size(), 2u);
    // For each interval, a is the left slope times the width minus the rise, and b is the rise
    // minus the right slope times the width. The first gives 1.5 - 1 = 0.5 and 1 - 0 = 1.
    EXPECT_FLOAT_EQ(s.CoefficientsA()[0], 0.5f);
    EXPECT_FLOAT_EQ(s.CoefficientsA()[1], 1.0f);
    EXPECT_FLOAT_EQ(s.CoefficientsB()[0], 1.0f);
    EXPECT_FLOAT_EQ(s.CoefficientsB()[1], 0.5f);

    const std::vector<float> v = s.Eval({0, 0.5f, 1, 1.5f, 2});
    EXPECT_FLOAT_EQ(v[0], 0.0f);
    // Half way through the first interval: the chord gives 0.5, and the correction adds 0.25 *
    // (0.5 * 0.5 + 1 * 0.5) = 0.1875.
    EXPECT_FLOAT_EQ(v[1], 0.6875f);
    EXPECT_FLOAT_EQ(v[2], 1.0f);
    EXPECT_FLOAT_EQ(v[3], 0.6875f);
    EXPECT_FLOAT_EQ(v[4], 0.0f);

    // The knot slopes the system solved for: (1.5, 0, -1.5).
    const std::vector<float> k = s.EvalSlope({0, 1, 2});
    EXPECT_FLOAT_EQ(k[0], 1.5f);
    EXPECT_NEAR(k[1], 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(k[2], -1.5f);
}

TEST(CubicSpline, GivenEndSlopesAreHonouredAndAStraightLineStaysStraight) {
    // The points lie on y = 2x + 1 and both end slopes are 2, so no interval may bend: x = 0.5
    // gives 2 and x = 2 gives 5.
    const std::vector<float> v = CubicSpline::Compute({0, 1, 3}, {1, 3, 7}, {0, 0.5f, 2, 3, 4}, 2.0f, 2.0f);
    EXPECT_FLOAT_EQ(v[0], 1.0f);
    EXPECT_FLOAT_EQ(v[1], 2.0f);
    EXPECT_FLOAT_EQ(v[2], 5.0f);
    EXPECT_FLOAT_EQ(v[3], 7.0f);
    // Beyond the last knot the last interval goes on.
    EXPECT_FLOAT_EQ(v[4], 9.0f);

    // The two ends are independent: here the start slope is fixed and the other end stays natural.
    CubicSpline s({0, 1, 2}, {0, 1, 0}, 3.0f, kNaN);
    EXPECT_FLOAT_EQ(s.EvalSlope({0})[0], 3.0f);
}

TEST(CubicSpline, ErrorsAreRaisedWithTheirMessages) {
    CubicSpline s;
    try {
        s.Eval({0});
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Fit must be called before you can evaluate.");
    }
    try {
        s.Fit({0, 1}, {0, 1}, std::numeric_limits<float>::infinity(), kNaN);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "startSlope and endSlope cannot be infinity.");
    }
    // A valid fit is needed first, otherwise Eval would stop at the missing-fit error before it
    // looks at the order of its input.
    s.Fit({0, 1, 2}, {0, 1, 0}, kNaN, kNaN);
    try {
        s.Eval({1.5f, 0.5f});
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The X values to evaluate must be sorted.");
    }
    // One point leaves no interval to fit.
    EXPECT_THROW(s.Fit({0}, {0}, kNaN, kNaN), std::invalid_argument);

    std::vector<float> xs, ys;
    try {
        // The start direction (0, 0) has no length and so cannot become a unit vector; the NaN
        // pair leaves the end direction open.
        CubicSpline::FitParametric({0, 1, 2}, {0, 1, 0}, 5, xs, ys, 0.0f, 0.0f, kNaN, kNaN);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The input vector is too small to be normalized.");
    }
}

TEST(CubicSpline, ParametricFitSamplesEvenlyAlongTheChordLength) {
    std::vector<float> xs, ys;
    // Collinear points, unevenly spaced: the samples must be evenly spaced on the line.
    CubicSpline::FitParametric({0, 30, 100}, {0, 30, 100}, 5, xs, ys, kNaN, kNaN, kNaN, kNaN);
    ASSERT_EQ(xs.size(), 5u);
    ASSERT_EQ(ys.size(), 5u);
    // The chords are 30 and 70 times the square root of 2, so five samples lie a quarter of the
    // total apart, 25 on each axis, and need not hit the knot at 30.
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(xs[i], 25.0f * i, 1e-3f);
        EXPECT_NEAR(ys[i], 25.0f * i, 1e-3f);
    }

    // A bend: the curve starts and ends on the first and last point and passes through the middle.
    CubicSpline::FitParametric({0, 100, 200}, {0, 100, 0}, 3, xs, ys, kNaN, kNaN, kNaN, kNaN);
    EXPECT_NEAR(xs[0], 0, 1e-3f);
    EXPECT_NEAR(ys[0], 0, 1e-3f);
    // Both chords are equally long, so the second of three samples falls exactly on the middle
    // knot.
    EXPECT_NEAR(xs[1], 100, 1e-3f);
    EXPECT_NEAR(ys[1], 100, 1e-3f);
    EXPECT_NEAR(xs[2], 200, 1e-2f);
    EXPECT_NEAR(ys[2], 0, 1e-2f);
}
