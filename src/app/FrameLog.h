#pragma once
// Each frame's work time, one line a frame, for the frame-time benchmarks (LEXIWEAVE_FRAME_LOG):
// milliseconds from the start of the engine step to the end of its draw and present, whether
// the frame drew anything, and what its draw cost: pixels redrawn, triangles left to SDL's
// rasteriser, pictures baked and textures uploaded, then the milliseconds of building the draw
// list and of drawing and presenting it. Sleeps between frames are not in it. A script's `mark NAME`
// writes "# NAME", so one run can hold several cases.

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/render/Renderer.h"

namespace Lexiweave {

class FrameLog {
public:
    FrameLog() = default;
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    // Opens the file (truncated); false when it cannot be written.
    bool Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    void BeginFrame();
    // Parts of a frame, timed from BeginPart (or the end of the part before).
    enum class Part { DrawList, Draw };
    void BeginPart();
    void EndPart(Part part);
    // `stats` is the frame's draw, or null for a frame that drew nothing.
    void EndFrame(const engine::RenderStats* stats);
    void Mark(const std::string& name);

private:
    std::FILE* file_ = nullptr;
    std::chrono::steady_clock::time_point begin_;
    std::chrono::steady_clock::time_point partBegin_;
    double partMs_[2] = {0, 0};
};

}  // namespace Lexiweave
