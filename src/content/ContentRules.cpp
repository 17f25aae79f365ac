/*
 * Checks relative paths and grid placements, and reads files under a size limit. The functions
 * share no state and report a refusal through their return value, with ReadRegularFile adding a
 * reason when the caller passes a string for it.
 */
#include "content/ContentRules.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Lexiweave::ContentRules {

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    // A NUL would end the path early in C calls such as open, so the name checked and the name
    // opened would differ.
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Checks one part between slashes per pass: "levels/a.json" passes, while "a//b" fails on its
    // empty part and "a/../b" on "..". The last part sets start to one past the size, which ends
    // the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(errno == ENOENT ? "no such file" : std::strerror(errno));
    struct stat st {};
    // Type and size are taken from the open descriptor, not the path, so they describe the very
    // file that is read below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail("larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::string text;
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // One byte more than allowed is asked for, so a file that grew since the stat is caught.
    char extra = 0;
    while (true) {
        // Once the expected bytes are in, reads go to the spare byte; an empty file starts there
        // at once.
        char* into = got < text.size() ? &text[got] : &extra;
        const std::size_t want = got < text.size() ? text.size() - got : 1;
        const ssize_t n = ::read(fd, into, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close may overwrite errno.
            const int err = errno;
            ::close(fd);
            return fail(std::strerror(err));
        }
        if (n == 0) break;
        if (got >= text.size()) {
            ::close(fd);
            return fail("changed while it was read");
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Cuts off the unfilled tail when the file ended before the size fstat gave.
    text.resize(got);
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
    // With 10 columns and a start at column 7 there is room for 3, so a word of 3 fits and one of
    // 4 does not.
    return length <= room;
}

}  // namespace Lexiweave::ContentRules
