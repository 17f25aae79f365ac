/*
 * Stores a square matrix that is zero away from its three middle diagonals, solves linear systems
 * with it and prints it. A, B and C hold the entries left of, on and right of the diagonal, each
 * indexed by row, so A[0] and the last C lie outside the matrix. Solve works on copies and leaves
 * the matrix as it was, so it can serve several right-hand sides.
 */
#include "game/board/internal/TriDiagonalMatrixF.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace Lexiweave {

namespace {

// Formats one entry after a format item "{0" + fmt + "}": ":F<n>" fixed, ":E<n>" scientific,
// ":G<n>" general, ":N<n>" fixed, anything else (or nothing) the shortest exact text.
std::string FormatEntry(float v, const std::string& fmt) {
    char buf[64];
    if (fmt.size() >= 2 && fmt[0] == ':') {
        const char kind = fmt[1];
        int digits = -1;
        if (fmt.size() > 2) {
            const char* first = fmt.data() + 2;
            const char* last = fmt.data() + fmt.size();
            auto [ptr, ec] = std::from_chars(first, last, digits);
            // The whole rest of the text must be a number. ":F2x" counts as having no digit count
            // and so prints with two decimals.
            if (ec != std::errc() || ptr != last) digits = -1;
        }
        switch (kind) {
            case 'F':
            case 'f':
            case 'N':
            case 'n':
                std::snprintf(buf, sizeof buf, "%.*f", digits < 0 ? 2 : digits, static_cast<double>(v));
                return buf;
            case 'E':
            case 'e':
                std::snprintf(buf, sizeof buf, kind == 'E' ? "%.*E" : "%.*e", digits < 0 ? 6 : digits,
                              static_cast<double>(v));
                return buf;
            case 'G':
            case 'g':
                // A missing or zero count falls through to the shortest text below.
                if (digits > 0) {
                    std::snprintf(buf, sizeof buf, "%.*G", digits, static_cast<double>(v));
                    return buf;
                }
                break;
            default: break;
        }
    }
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    // std::to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buf, ptr);
}

}  // namespace

TriDiagonalMatrixF::TriDiagonalMatrixF(int n)
    : A(static_cast<std::size_t>(n), 0.0f), B(static_cast<std::size_t>(n), 0.0f), C(static_cast<std::size_t>(n), 0.0f) {
}

float TriDiagonalMatrixF::Get(int row, int col) const {
    const int di = row - col;
    const auto r = static_cast<std::size_t>(row);
    if (di == 0) return B.at(r);
    if (di == -1) return C.at(r);
    if (di == 1) return A.at(r);
    // Entries off the three diagonals read as zero, but Set refuses to write them, even with zero.
    return 0.0f;
}

void TriDiagonalMatrixF::Set(int row, int col, float value) {
    const int di = row - col;
    const auto r = static_cast<std::size_t>(row);
    if (di == 0) {
        B.at(r) = value;
    } else if (di == -1) {
        C.at(r) = value;
    } else if (di == 1) {
        A.at(r) = value;
    } else {
        throw std::invalid_argument("Only the main, super, and sub diagonals can be set.");
    }
}

std::vector<float> TriDiagonalMatrixF::Solve(const std::vector<float>& d) const {
    const int n = N();
    if (static_cast<int>(d.size()) != n)
        throw std::invalid_argument("The input d is not the same size as this matrix.");
    std::vector<float> x(static_cast<std::size_t>(n));
    if (n == 0) return x;

    std::vector<float> cPrime(static_cast<std::size_t>(n));
    cPrime[0] = C[0] / B[0];
    // Forward elimination without row swaps, so each divisor must be nonzero. That holds when B
    // outweighs A and C together in its row, as in the rows CubicSpline::Fit builds for ascending
    // knots.
    for (int i = 1; i < n; ++i) cPrime[i] = C[i] / (B[i] - cPrime[i - 1] * A[i]);

    std::vector<float> dPrime(static_cast<std::size_t>(n));
    dPrime[0] = d[0] / B[0];
    for (int i = 1; i < n; ++i) dPrime[i] = (d[i] - dPrime[i - 1] * A[i]) / (B[i] - cPrime[i - 1] * A[i]);

    x[n - 1] = dPrime[n - 1];
    // Back substitution runs upward, since each unknown needs the one below it. For rows (2, 1)
    // and (1, 2) with d = (3, 3), cPrime[0] is 0.5 and dPrime is 1.5 and 1, so x[1] = 1 and x[0] =
    // 1.5 - 0.5 = 1.
    for (int i = n - 2; i >= 0; --i) x[i] = dPrime[i] - cPrime[i] * x[i + 1];
    return x;
}

std::string TriDiagonalMatrixF::ToDisplayString(const std::string& fmt, const std::string& prefix) const {
    const int n = N();
    if (n == 0 || B.empty() || C.empty()) return prefix + "0x0 Matrix";
    std::string out;
    for (int r = 0; r < n; ++r) {
        out += prefix;
        for (int c = 0; c < n; ++c) {
            if (c > 0) out += ", ";
            out += FormatEntry(Get(r, c), fmt);
        }
        // Every row ends with a line break, the last one too, while the text for an empty matrix
        // has none.
        out += '\n';
    }
    return out;
}

}  // namespace Lexiweave
