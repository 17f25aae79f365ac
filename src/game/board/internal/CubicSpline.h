#pragma once
// Cubic spline interpolation through knots, solved as one tridiagonal system for the knot
// slopes. The selection line uses the parametric form to smooth its polyline; the plain
// forms (values, slopes) make it a general tool.
//
// A NaN end slope means a natural end (zero second derivative there).

#include <vector>

namespace Lexiweave {

class CubicSpline {
public:
    CubicSpline() = default;
    // Creates and fits at once.
    CubicSpline(const std::vector<float>& x, const std::vector<float>& y, float startSlope, float endSlope,
                bool debug = false);

    // x must be strictly ascending with at least two knots. Throws std::runtime_error for an
    // infinite end slope.
    void Fit(const std::vector<float>& x, const std::vector<float>& y, float startSlope, float endSlope,
             bool debug = false);
    // Values at ascending x; values outside the knots extend the first or last interval.
    // Throws std::runtime_error before Fit and std::invalid_argument for unsorted x.
    std::vector<float> Eval(const std::vector<float>& x, bool debug = false);
    // First derivatives at ascending x.
    std::vector<float> EvalSlope(const std::vector<float>& x, bool debug = false);

    std::vector<float> FitAndEval(const std::vector<float>& x, const std::vector<float>& y,
                                  const std::vector<float>& xs, float startSlope, float endSlope, bool debug = false);
    static std::vector<float> Compute(const std::vector<float>& x, const std::vector<float>& y,
                                      const std::vector<float>& xs, float startSlope, float endSlope,
                                      bool debug = false);

    // Fits x(s) and y(s) over the cumulative chord length s of the points and samples both at
    // nOutputPoints evenly spaced s. The end directions (dx, dy) are normalised first; NaN
    // means natural ends. Throws std::invalid_argument for an end direction of zero length.
    static void FitParametric(const std::vector<float>& x, const std::vector<float>& y, int nOutputPoints,
                              std::vector<float>& xs, std::vector<float>& ys, float firstDx, float firstDy,
                              float lastDx, float lastDy);

    // The fitted shape coefficients of each interval, and the knots.
    const std::vector<float>& CoefficientsA() const { return a; }
    const std::vector<float>& CoefficientsB() const { return b; }

private:
    void CheckAlreadyFitted() const;
    int GetNextXIndex(float x);
    float EvalSpline(float x, int j, bool debug) const;
    static void NormalizeVector(float& dx, float& dy);

    std::vector<float> a;
    std::vector<float> b;
    std::vector<float> xOrig;
    std::vector<float> yOrig;
    int _lastIndex = 0;
};

}  // namespace Lexiweave
