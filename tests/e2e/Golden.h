/*
 * Checks a rendered frame against a stored image by decoding both into one pixel layout and
 * counting the pixels that differ. A mismatch comes back as a failed assertion result with a
 * message, so the calling test decides whether to go on.
 */
#pragma once
// Screenshots held to the goldens of tests/e2e/golden/.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace e2ekit {

namespace fs = std::filesystem;

// Compares a PNG with a golden of tests/e2e/golden/ with a per-channel tolerance;
// LEXIWEAVE_UPDATE_GOLDEN=1 rewrites the golden instead (look at it before committing).
inline ::testing::AssertionResult MatchesGolden(const fs::path& png, const std::string& name, int tolerance = 8) {
    const fs::path golden = fs::path(GOLDEN_DIR) / (name + ".png");
    const char* update = std::getenv("LEXIWEAVE_UPDATE_GOLDEN");
    // Unset, empty and "0" all mean compare; any other value, even "no", rewrites.
    if (update && *update && std::string(update) != "0") {
        fs::copy_file(png, golden, fs::copy_options::overwrite_existing);
        return ::testing::AssertionSuccess();
    }
    SDL_Surface* a0 = IMG_Load(png.string().c_str());
    SDL_Surface* b0 = IMG_Load(golden.string().c_str());
    if (!a0 || !b0) {
        if (a0) SDL_FreeSurface(a0);
        if (b0) SDL_FreeSurface(b0);
        return ::testing::AssertionFailure() << "cannot read " << png << " or " << golden;
    }
    // In RGBA32 the bytes lie in memory as R, G, B, A on either endianness, so index 3 of each
    // pixel is alpha.
    SDL_Surface* a = SDL_ConvertSurfaceFormat(a0, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(b0, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(a0);
    SDL_FreeSurface(b0);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (a->w != b->w || a->h != b->h) {
        result = ::testing::AssertionFailure()
                 << "size " << a->w << "x" << a->h << " but the golden is " << b->w << "x" << b->h;
    } else {
        long bad = 0;
        for (int y = 0; y < a->h; ++y) {
            // Rows are stepped by pitch, since a row may be padded beyond w * 4 bytes.
            const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
            const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w * 4; ++x) {
                // Alpha is ignored. With tolerance 8, 100 against 108 passes and 109 counts.
                if (x % 4 != 3 && std::abs(pa[x] - pb[x]) > tolerance) {
                    ++bad;
                    // Jumps to the pixel's alpha byte so it counts once: from x = 5 to 7, then the
                    // loop moves to 8.
                    x += 3 - x % 4;
                }
            }
        }
        if (bad > 0) {
            const fs::path actual = fs::temp_directory_path() / (name + ".actual.png");
            fs::copy_file(png, actual, fs::copy_options::overwrite_existing);
            result = ::testing::AssertionFailure()
                     << bad << " pixels differ from " << golden << "; the frame is in " << actual;
        }
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return result;
}

}  // namespace e2ekit
