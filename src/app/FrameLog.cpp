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
    if (file_) begin_ = std::chrono::steady_clock::now();
}

void FrameLog::EndFrame(const engine::RenderStats* stats) {
    if (!file_) return;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin_).count();
    // Flushed by the C library's buffer; the process's fast exit flushes it too.
    if (stats) {
        std::fprintf(file_, "%.3f 1 %lld %d %d %d\n", ms, stats->dirtyPixels, stats->rasterized, stats->bakes,
                     stats->textureUploads);
    } else {
        std::fprintf(file_, "%.3f 0\n", ms);
    }
}

void FrameLog::Mark(const std::string& name) {
    if (file_) std::fprintf(file_, "# %s\n", name.c_str());
}

}  // namespace Lexiweave
