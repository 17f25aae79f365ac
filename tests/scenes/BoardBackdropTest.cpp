// Every category's picture lets the empty tiles of the board stand out: wherever the board can
// place a tile, the tile's face or its rim differs from the picture under it by the 3:1 contrast
// a part of the interface needs, with the normal colours and with high contrast.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "MainGridRun.h"
#include "engine/ui/ImageFiles.h"
#include "game/board/WordBoardGrid.h"
#include "game/content/ContentLoader.h"
#include "scenes/AccessibleTheme.h"
#include "scenes/SceneKit.h"

using namespace Lexiweave;
using engine::Color;
namespace fs = std::filesystem;
namespace Theme = AccessibleTheme;

namespace {

struct RgbaPicture {
    SDL_Surface* s = nullptr;
    explicit RgbaPicture(const std::string& path) {
        if (SDL_Surface* raw = engine::ImageFiles::Load(path)) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~RgbaPicture() { SDL_FreeSurface(s); }
    RgbaPicture(const RgbaPicture&) = delete;
    RgbaPicture& operator=(const RgbaPicture&) = delete;

    // The mean colour of the pixels in [x0, x1) x [y0, y1): the picture a tile there covers.
    Color Mean(int x0, int y0, int x1, int y1) const {
        double sum[3] = {0, 0, 0};
        for (int y = y0; y < y1; ++y) {
            const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            for (int x = x0; x < x1; ++x) {
                for (int c = 0; c < 3; ++c) sum[c] += row[x * 4 + c];
            }
        }
        const double n = 255.0 * std::max(1, (x1 - x0) * (y1 - y0));
        return Color{static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n), 1};
    }
};

struct TileColours {
    Color face, rim;
};

Color High(Color normal) {
    for (const auto& s : Theme::HighContrastSwaps()) {
        const bool same = std::abs(s.normal.r - normal.r) < 1e-4f && std::abs(s.normal.g - normal.g) < 1e-4f &&
                          std::abs(s.normal.b - normal.b) < 1e-4f;
        if (same) return s.high.WithAlpha(s.highAlpha < 0 ? normal.a : s.highAlpha);
    }
    return normal;
}

// Where the board lies on the picture behind it, as fractions of the picture (x right, y down),
// and the side of a tile as a fraction of the picture's width: read off the game screen itself.
struct BoardOnPicture {
    double left = 0, right = 0, top = 0, bottom = 0, tile = 0;
};

BoardOnPicture MeasureBoard() {
    const fs::path dir = fs::temp_directory_path() / ("lexi_backdrop_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    BoardOnPicture out;
    {
        maingrid::GameRun run(dir.string(), 1);
        // Past the game screen's slide in.
        run.Frames(120);
        engine::Vec2 board[4], picture[4];
        engine::LayoutRect::Of(run.Find("BoardArea"))->GetWorldCorners(board);
        engine::LayoutRect::Of(run.Find("Background"))->GetWorldCorners(picture);
        const double x0 = picture[0].x, w = picture[2].x - picture[0].x;
        // World y counts up.
        const double y0 = std::max(picture[0].y, picture[2].y), h = std::abs(picture[2].y - picture[0].y);
        out.left = (board[0].x - x0) / w;
        out.right = (board[2].x - x0) / w;
        out.top = (y0 - std::max(board[0].y, board[2].y)) / h;
        out.bottom = (y0 - std::min(board[0].y, board[2].y)) / h;
        // The smallest tile a 10 x 10 grid puts on the board: the strictest patch of picture.
        const auto* grid = run.eng->FindActive<WordBoardGrid>();
        const double side = (board[2].x - board[0].x - 9 * grid->cellSpacing) / 10.0;
        out.tile = std::min<double>(side, grid->maxCellSize) / w;
    }
    fs::remove_all(dir);
    return out;
}

}  // namespace

TEST(BoardBackdrop, EmptyTilesStandOutOfEveryCategorysPicture) {
    const BoardOnPicture board = MeasureBoard();
    ASSERT_GT(board.right, board.left);
    ASSERT_GT(board.bottom, board.top);
    ASSERT_GT(board.tile, 0.0);

    const auto packs = ContentLoader::LoadPacks(LEXIWEAVE_RESOURCES_DIR);
    ASSERT_FALSE(packs.empty());
    size_t pictures = 0;
    for (const PackInfo& pack : packs) {
        for (const CategoryInfo& category : pack.categoryInfos) {
            SCOPED_TRACE(category.background);
            const RgbaPicture picture(std::string(LEXIWEAVE_RESOURCES_DIR) + "/" + category.background + ".png");
            ASSERT_NE(picture.s, nullptr);
            ++pictures;
            const TileColours normal = category.darkTiles ? TileColours{SceneKit::kTileDark, SceneKit::kTileDarkRim}
                                                          : TileColours{SceneKit::kTileLight, SceneKit::kTileLightRim};
            const TileColours high{High(normal.face), High(normal.rim)};
            const double w = picture.s->w, h = picture.s->h;
            const double side = board.tile * w, step = side / 4;
            double worst[2] = {100, 100};
            for (double y = board.top * h; y + side <= board.bottom * h; y += step) {
                for (double x = board.left * w; x + side <= board.right * w; x += step) {
                    const Color under = picture.Mean(static_cast<int>(x), static_cast<int>(y),
                                                     static_cast<int>(x + side), static_cast<int>(y + side));
                    int i = 0;
                    for (const TileColours& tile : {normal, high}) {
                        const double seen = std::max(Theme::ContrastRatio(Theme::Over(tile.face, under), under),
                                                     Theme::ContrastRatio(Theme::Over(tile.rim, under), under));
                        worst[i] = std::min(worst[i], seen);
                        ++i;
                    }
                }
            }
            EXPECT_GE(worst[0], 3.0) << "the empty tiles hide in the picture";
            EXPECT_GE(worst[1], 3.0) << "the empty tiles hide in the picture with high contrast";
        }
    }
    EXPECT_GT(pictures, 0u);
}
