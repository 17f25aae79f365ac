/*
 * Fits a smooth curve of cubic pieces through knots and evaluates its values or slopes. Fit sets
 * up one equation per knot, has TriDiagonalMatrixF solve them for the knot slopes, and turns those
 * into two coefficients, a and b, per interval. Eval and EvalSlope then walk the samples and the
 * intervals forward together, which is why samples must ascend. FitParametric runs two such
 * splines, x and y over the distance along the points, so the curve may turn back on itself.
 */
#include "game/board/internal/CubicSpline.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "game/board/internal/TriDiagonalMatrixF.h"

namespace Lexiweave {

CubicSpline::CubicSpline(const std::vector<float>& x, const std::vector<float>& y, float startSlope, float endSlope,
                         bool debug) {
    Fit(x, y, startSlope, endSlope, debug);
}

void CubicSpline::CheckAlreadyFitted() const {
    // A successful fit has at least one interval, so an empty coefficient list means that none has
    // been made.
    if (a.empty()) throw std::runtime_error("Fit must be called before you can evaluate.");
}

int CubicSpline::GetNextXIndex(float x) {
    // Only a step back past the start of the current interval is noticed; 0.8 followed by 0.2
    // within one interval passes. The index starts at 0, so a sample below the first knot throws
    // too.
    if (x < xOrig[static_cast<std::size_t>(_lastIndex)]) {
        throw std::invalid_argument("The X values to evaluate must be sorted.");
    }
    const int n = static_cast<int>(xOrig.size());
    while (_lastIndex < n - 2 && x > xOrig[static_cast<std::size_t>(_lastIndex + 1)]) ++_lastIndex;
    // A sample on a knot stays in the interval to its left, and one past the last knot stays in
    // the last interval, where t exceeds 1.
    return _lastIndex;
}

float CubicSpline::EvalSpline(float x, int j, bool debug) const {
    const auto i = static_cast<std::size_t>(j);
    const float dx = xOrig[i + 1] - xOrig[i];
    const float t = (x - xOrig[i]) / dx;
    // A straight line between the knots plus a bend that vanishes at both ends, so the curve meets
    // every knot. For knots (0,0) and (1,1) with end slopes 0, a is -1 and b is 1, and t = 0.25
    // gives 0.25 + 0.1875 * -0.5 = 0.15625.
    const float y = t * yOrig[i + 1] + (1 - t) * yOrig[i] + t * (1 - t) * (t * b[i] + (1 - t) * a[i]);
    if (debug) std::printf("xs = %g, j = %d, t = %g\n", static_cast<double>(x), j, static_cast<double>(t));
    return y;
}

std::vector<float> CubicSpline::Eval(const std::vector<float>& x, bool debug) {
    CheckAlreadyFitted();
    std::vector<float> y(x.size());
    // The interval search keeps its place in the object, so each call starts over, and two
    // evaluations of one spline must not overlap.
    _lastIndex = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const int j = GetNextXIndex(x[i]);
        y[i] = EvalSpline(x[i], j, debug);
    }
    return y;
}

std::vector<float> CubicSpline::EvalSlope(const std::vector<float>& x, bool debug) {
    CheckAlreadyFitted();
    std::vector<float> q(x.size());
    _lastIndex = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const int j = GetNextXIndex(x[i]);
        const auto k = static_cast<std::size_t>(j);
        const float dx = xOrig[k + 1] - xOrig[k];
        const float dy = yOrig[k + 1] - yOrig[k];
        const float t = (x[i] - xOrig[k]) / dx;
        // The derivative of EvalSpline's formula by x. At t = 0 it reduces to (dy + a) / dx, the
        // slope solved for the left knot.
        q[i] = dy / dx + (1 - 2 * t) * (t * b[k] + (1 - t) * a[k]) / dx + t * (1 - t) * (b[k] - a[k]) / dx;
        if (debug) {
            std::printf("[%zu]: xs = %g, j = %d, t = %g\n", i, static_cast<double>(x[i]), j, static_cast<double>(t));
        }
    }
    return q;
}

std::vector<float> CubicSpline::FitAndEval(const std::vector<float>& x, const std::vector<float>& y,
                                           const std::vector<float>& xs, float startSlope, float endSlope, bool debug) {
    Fit(x, y, startSlope, endSlope, debug);
    return Eval(xs, debug);
}

std::vector<float> CubicSpline::Compute(const std::vector<float>& x, const std::vector<float>& y,
                                        const std::vector<float>& xs, float startSlope, float endSlope, bool debug) {
    CubicSpline spline;
    return spline.FitAndEval(x, y, xs, startSlope, endSlope, debug);
}

void CubicSpline::Fit(const std::vector<float>& x, const std::vector<float>& y, float startSlope, float endSlope,
                      bool /*debug*/) {
    if (std::isinf(startSlope) || std::isinf(endSlope)) {
        throw std::runtime_error("startSlope and endSlope cannot be infinity.");
    }
    const int n = static_cast<int>(x.size());
    // Reading past the knots would be undefined, so a fit that cannot be made says so.
    if (n < 2 || y.size() != x.size()) throw std::invalid_argument("A fit needs at least two knots and one y per x.");
    // The old fit is replaced only after the checks above, so rejected input leaves it usable.
    xOrig = x;
    yOrig = y;

    TriDiagonalMatrixF m(n);
    std::vector<float> r(static_cast<std::size_t>(n));

    // A natural end ties the first two slopes together so that the second derivative is zero at
    // the first knot. A given slope instead fixes the unknown directly, with C[0] left at zero.
    if (std::isnan(startSlope)) {
        const float dx1 = x[1] - x[0];
        m.C[0] = 1.0f / dx1;
        m.B[0] = 2.0f * m.C[0];
        r[0] = 3 * (y[1] - y[0]) / (dx1 * dx1);
    } else {
        m.B[0] = 1;
        r[0] = startSlope;
    }

    // Each inner row makes the second derivatives of the two neighbouring pieces agree at their
    // shared knot. Knots (0,0), (1,1), (3,1) give A = 1, C = 0.5, B = 3 and r = 3 for the middle
    // one.
    for (int i = 1; i < n - 1; ++i) {
        const float dx1 = x[i] - x[i - 1];
        const float dx2 = x[i + 1] - x[i];
        m.A[i] = 1.0f / dx1;
        m.C[i] = 1.0f / dx2;
        m.B[i] = 2.0f * (m.A[i] + m.C[i]);
        const float dy1 = y[i] - y[i - 1];
        const float dy2 = y[i + 1] - y[i];
        r[i] = 3 * (dy1 / (dx1 * dx1) + dy2 / (dx2 * dx2));
    }

    if (std::isnan(endSlope)) {
        const float dx1 = x[n - 1] - x[n - 2];
        const float dy1 = y[n - 1] - y[n - 2];
        m.A[n - 1] = 1.0f / dx1;
        m.B[n - 1] = 2.0f * m.A[n - 1];
        r[n - 1] = 3 * (dy1 / (dx1 * dx1));
    } else {
        m.B[n - 1] = 1;
        r[n - 1] = endSlope;
    }

    const std::vector<float> k = m.Solve(r);

    a.assign(static_cast<std::size_t>(n - 1), 0.0f);
    b.assign(static_cast<std::size_t>(n - 1), 0.0f);
    for (int i = 1; i < n; ++i) {
        const float dx1 = x[i] - x[i - 1];
        const float dy1 = y[i] - y[i - 1];
        // Both coefficients measure how far a knot's slope departs from the straight line; on a
        // straight run they are zero.
        a[i - 1] = k[i - 1] * dx1 - dy1;
        b[i - 1] = -k[i] * dx1 + dy1;
    }
}

void CubicSpline::NormalizeVector(float& dx, float& dy) {
    if (std::isnan(dx) || std::isnan(dy)) {
        // One unknown component makes the whole direction unknown, so both the x and the y spline
        // get a natural end.
        dx = dy = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d > std::numeric_limits<float>::denorm_min()) {
        dx /= d;
        dy /= d;
    } else {
        throw std::invalid_argument("The input vector is too small to be normalized.");
    }
}

void CubicSpline::FitParametric(const std::vector<float>& x, const std::vector<float>& y, int nOutputPoints,
                                std::vector<float>& xs, std::vector<float>& ys, float firstDx, float firstDy,
                                float lastDx, float lastDy) {
    const std::size_t n = x.size();
    if (n < 2 || y.size() != n || nOutputPoints < 2) {
        throw std::invalid_argument("A parametric fit needs at least two points and two samples.");
    }
    // The running length serves as the knot axis, so neighbouring points must differ. Points
    // (0,0), (3,4), (3,10) give 0, 5, 11, and 12 samples are then 1 apart.
    std::vector<float> dists(n);
    dists[0] = 0;
    float totalDist = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const float dx = x[i] - x[i - 1];
        const float dy = y[i] - y[i - 1];
        totalDist += std::sqrt(dx * dx + dy * dy);
        dists[i] = totalDist;
    }

    // Repeated addition, so the last sample may land a rounding step off the last knot.
    const float dt = totalDist / static_cast<float>(nOutputPoints - 1);
    std::vector<float> times(static_cast<std::size_t>(nOutputPoints));
    times[0] = 0;
    for (std::size_t i = 1; i < times.size(); ++i) times[i] = times[i - 1] + dt;

    NormalizeVector(firstDx, firstDy);
    NormalizeVector(lastDx, lastDy);

    CubicSpline xSpline(dists, x, firstDx / dt, lastDx / dt);
    xs = xSpline.Eval(times);
    CubicSpline ySpline(dists, y, firstDy / dt, lastDy / dt);
    ys = ySpline.Eval(times);
}

}  // namespace Lexiweave
