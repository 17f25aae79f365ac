#pragma once
// The rules every reader of the content holds to, the game's loader and the content check alike:
// where a file named by content.json may be, what may be read as a content file, and the sizes
// and positions a level may have. Plain values in and out, so any JSON reader can use them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Lexiweave::ContentRules {

// A level file is a few hundred bytes; content.json lists every level of the game.
inline constexpr std::size_t kMaxLevelFileBytes = 256 * 1024;
inline constexpr std::size_t kMaxContentFileBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxDictionaryBytes = 64 * 1024 * 1024;
// Past these a level cannot be shown or played at all (the design limit for a phone screen is
// smaller and is the content check's own rule).
inline constexpr int kMaxGridSide = 100;
inline constexpr int kMaxWords = 200;
inline constexpr int kMaxWordLength = 100;
inline constexpr int kMaxLetters = 100;

// A path relative to the content folder that stays inside it: not empty, not absolute, no "."
// or ".." parts, no empty parts, no backslash or NUL.
bool IsSafeRelativePath(std::string_view path);

// The text of a regular file of at most maxBytes. Never blocks on a FIFO or a device, never reads
// past the limit, and follows no link out of `contentDir` (empty: the file's own folder). On
// failure: none, with the reason in *error.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string* error = nullptr,
                                           const std::string& contentDir = "");

// Why a grid of that size cannot be a level (0 x 0, negative, larger than kMaxGridSide); empty
// when it can.
std::string GridSizeProblem(std::int64_t rows, std::int64_t cols);

// Whether a word of `length` letters starting at (row, col) lies inside a rows x cols grid, with
// arithmetic that cannot overflow for any inputs.
bool WordInsideGrid(std::int64_t rows, std::int64_t cols, std::int64_t row, std::int64_t col, std::int64_t length,
                    bool vertical);

}  // namespace Lexiweave::ContentRules
