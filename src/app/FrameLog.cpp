/*
 * Writes one text row per frame to an open file, and does nothing while no file is open.
 * BeginFrame starts the frame's clock, BeginPart and EndPart fill the two part times inside it,
 * and EndFrame prints the row, so they must be called in that order.
 */
#include "app/FrameLog.h"

namespace Lexiweave {

FrameLog::~FrameLog() {
    if (file_) std::fclose(file_);
}

bool FrameLog::Open(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void FrameLog::BeginFrame() {
    if (!file_) return;
    begin_ = std::chrono::steady_clock::now();
    // Cleared so that a part this frame never times is logged as 0, not as the last frame's value.
    partMs_[0] = partMs_[1] = 0;
}

void FrameLog::BeginPart() {
    if (file_) partBegin_ = std::chrono::steady_clock::now();
}

void FrameLog::EndPart(Part part) {
    if (!file_) return;
    const auto now = std::chrono::steady_clock::now();
    partMs_[static_cast<int>(part)] = std::chrono::duration<double, std::milli>(now - partBegin_).count();
    // The next part starts here: ends at 2 ms and 5 ms after BeginPart give parts of 2 and 3 ms.
    partBegin_ = now;
}

void FrameLog::EndFrame(const engine::RenderStats* stats) {
    if (!file_) return;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin_).count();
    // Flushed by the C library's buffer; the process's fast exit flushes it too.
    if (stats) {
        std::fprintf(file_, "%.3f 1 %lld %d %d %d %.3f %.3f\n", ms, stats->dirtyPixels, stats->rasterized, stats->bakes,
                     stats->textureUploads, partMs_[0], partMs_[1]);
    } else {
        std::fprintf(file_, "%.3f 0\n", ms);
    }
}

void FrameLog::Mark(const std::string& name) {
    if (file_) std::fprintf(file_, "# %s\n", name.c_str());
}

}  // namespace Lexiweave
