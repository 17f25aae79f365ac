#pragma once
// A square matrix that is zero outside its three central diagonals, solved in linear time.
// The spline fit builds one per fit, so it stays a plain value type.

#include <string>
#include <vector>

namespace Lexiweave {

class TriDiagonalMatrixF {
public:
    // A[i] is the entry at (i, i - 1); A[0] is not used.
    std::vector<float> A;
    // B[i] is the entry at (i, i).
    std::vector<float> B;
    // C[i] is the entry at (i, i + 1); C[n - 1] is not used.
    std::vector<float> C;

    TriDiagonalMatrixF() = default;
    // An n x n matrix with all three diagonals zero.
    explicit TriDiagonalMatrixF(int n);

    int N() const { return static_cast<int>(A.size()); }

    // Entries off the three diagonals read as 0.
    float Get(int row, int col) const;
    // Throws std::invalid_argument for an entry off the three diagonals.
    void Set(int row, int col, float value);
    float operator()(int row, int col) const { return Get(row, col); }

    // Solves M x = d by forward elimination and back substitution (no pivoting, which is
    // sound for the diagonally dominant systems of a spline fit).
    std::vector<float> Solve(const std::vector<float>& d) const;

    // One line per row: prefix, then the entries separated by ", ". fmt is a number format
    // such as ":F3", ":E2", ":G4" or empty for the shortest exact text.
    std::string ToDisplayString(const std::string& fmt = "", const std::string& prefix = "") const;
};

}  // namespace Lexiweave
