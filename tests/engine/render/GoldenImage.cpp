/*
 * Reads one frame from the output and either saves it as the golden PNG or compares it with the
 * stored one. A rewriting run returns before a golden is loaded, so it compares nothing. In a
 * comparing run the sizes must match before pixels are looked at, and a mismatch adds its details
 * to the one result returned at the end.
 */
#include "GoldenImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/RenderOutput.h"

namespace fs = std::filesystem;

::testing::AssertionResult MatchesGolden(engine::RenderOutput& output, const std::string& name, int tolerance) {
    fs::path golden = fs::path(GOLDEN_DIR) / (name + ".png");
    std::string error;
    SDL_Surface* frame = output.ReadFrame(&error);
    if (!frame) return ::testing::AssertionFailure() << "cannot read the frame: " << error;
    const char* update = std::getenv("LEXIWEAVE_UPDATE_GOLDEN");
    // Unset, empty and "0" all mean compare; any other value, even "false", rewrites.
    if (update && *update && std::string(update) != "0") {
        bool ok = IMG_SavePNG(frame, golden.string().c_str()) == 0;
        SDL_FreeSurface(frame);
        if (!ok) return ::testing::AssertionFailure() << "cannot write " << golden << ": " << IMG_GetError();
        return ::testing::AssertionSuccess() << "rewrote " << golden;
    }
    SDL_Surface* loaded = IMG_Load(golden.string().c_str());
    if (!loaded) {
        SDL_FreeSurface(frame);
        return ::testing::AssertionFailure() << "no golden " << golden << " (run with LEXIWEAVE_UPDATE_GOLDEN=1)";
    }
    // The loop below steps four bytes a pixel, so a golden stored in another pixel format has to
    // be converted first.
    SDL_Surface* want = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (want->w != frame->w || want->h != frame->h) {
        result = ::testing::AssertionFailure()
                 << "size " << frame->w << "x" << frame->h << " but the golden is " << want->w << "x" << want->h;
    } else {
        long bad = 0;
        int worst = 0, worstX = 0, worstY = 0;
        for (int y = 0; y < frame->h; ++y) {
            // Rows may be padded, so each surface is stepped by its own pitch.
            auto* a = reinterpret_cast<const Uint8*>(frame->pixels) + y * frame->pitch;
            auto* b = reinterpret_cast<const Uint8*>(want->pixels) + y * want->pitch;
            for (int x = 0; x < frame->w; ++x) {
                int d = 0;
                // The largest channel gap counts, not the sum: gaps of 2, 6 and 5 give 6, which
                // passes at tolerance 6.
                for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a[x * 4 + c] - b[x * 4 + c]));
                if (d > tolerance) ++bad;
                if (d > worst) worst = d, worstX = x, worstY = y;
            }
        }
        if (bad > 0) {
            result = ::testing::AssertionFailure()
                     << bad << " pixels differ from " << golden << " by more than " << tolerance << " (worst " << worst
                     << " at " << worstX << "," << worstY << ")";
        }
    }
    if (!result) {
        fs::path actual = fs::temp_directory_path() / (name + ".actual.png");
        IMG_SavePNG(frame, actual.string().c_str());
        result << "; this frame is in " << actual;
    }
    SDL_FreeSurface(want);
    SDL_FreeSurface(frame);
    return result;
}
