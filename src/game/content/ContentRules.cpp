/*
 * Holds the stateless checks on content paths, file reads and level geometry. The path and grid
 * checks work on plain values alone, while reading is passed to the engine's in-folder reader.
 */
#include "game/content/ContentRules.h"

#include "engine/io/File.h"

namespace Lexiweave::ContentRules {

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // With no slash left, end becomes the size and start moves past it, which ends the loop;
    // "a/../b" is refused at its second part.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string* error,
                                           const std::string& contentDir) {
    engine::FileReadError why;
    std::optional<std::string> text = engine::File::ReadFileInFolder(path, maxBytes, &why, contentDir);
    // *error is written only on failure and keeps its old value on success.
    if (!text && error) *error = std::move(why.reason);
    return text;
}

std::string GridSizeProblem(std::int64_t rows, std::int64_t cols) {
    if (rows <= 0 || cols <= 0) return "the grid has no cells";
    if (rows > kMaxGridSide || cols > kMaxGridSide) {
        return "the grid is larger than " + std::to_string(kMaxGridSide) + " x " + std::to_string(kMaxGridSide);
    }
    return "";
}

bool WordInsideGrid(std::int64_t rows, std::int64_t cols, std::int64_t row, std::int64_t col, std::int64_t length,
                    bool vertical) {
    if (length <= 0 || row < 0 || col < 0 || row >= rows || col >= cols) return false;
    // Compared as what is left of the line, so no sum can overflow.
    const std::int64_t room = vertical ? rows - row : cols - col;
    // The start is inside the grid here, so room is at least 1: with 5 columns and col 3 it is 2,
    // and a three-letter word does not fit.
    return length <= room;
}

}  // namespace Lexiweave::ContentRules
