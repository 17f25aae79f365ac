#include "engine/render/RenderOutput.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/ui/ImageFiles.h"

namespace engine {

RenderOutput::~RenderOutput() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
}

void RenderOutput::PresentRects(const std::vector<PixelBox>& rects) {
    if (!rects.empty()) Present();
}

void RenderOutput::Attach(SDL_Renderer* sdl) {
    sdl_ = sdl;
    renderer_ = std::make_unique<Renderer>(sdl);
}

SDL_Surface* RenderOutput::ReadFrame(std::string* error) {
    int w = PixelWidth(), h = PixelHeight();
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!frame) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_RenderFlush(sdl_);
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels, frame->pitch) != 0) {
        if (error) *error = SDL_GetError();
        SDL_FreeSurface(frame);
        return nullptr;
    }
    // A screenshot is what the eye sees: an opaque image, whatever alpha the blending left behind.
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + y * frame->pitch);
        for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
    }
    return frame;
}

bool RenderOutput::SavePng(const std::string& path, std::string* error) {
    SDL_Surface* frame = ReadFrame(error);
    if (!frame) return false;
    bool ok = ImageFiles::SavePng(frame, path);
    if (!ok && error) *error = ImageFiles::Error();
    SDL_FreeSurface(frame);
    return ok;
}

// --- headless ---

HeadlessOutput::HeadlessOutput(int width, int height) {
    if (width <= 0 || height <= 0) throw std::runtime_error("headless output needs a positive size");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("cannot create a surface: ") + SDL_GetError());
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl) {
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot create the software renderer: ") + SDL_GetError());
    }
    Attach(sdl);
}

HeadlessOutput::~HeadlessOutput() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
}

int HeadlessOutput::PixelWidth() const { return surface_->w; }
int HeadlessOutput::PixelHeight() const { return surface_->h; }

void HeadlessOutput::Present() { SDL_RenderFlush(sdl_); }

// --- window ---

WindowOutput::WindowOutput(const std::string& title, int width, int height,
                           std::optional<std::pair<int, int>> position) {
    const int x = position ? position->first : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = position ? position->second : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    // SDL's software renderer by default, the same rasteriser as headless runs, so a screenshot
    // matches the window pixel for pixel; a GPU renderer samples and rounds a little differently.
    const char* wanted = std::getenv("LEXIWEAVE_RENDERER");
    bool accelerated = wanted && std::strcmp(wanted, "accelerated") == 0;
    SDL_Renderer* sdl = nullptr;
    if (accelerated) sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl) {
        // The software renderer draws into the window's framebuffer. Left to itself, SDL would
        // first probe OpenGL to decide whether that framebuffer should be a GL texture: tens of
        // milliseconds and tens of megabytes of driver for pixels we draw on the CPU anyway.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        software_ = sdl != nullptr;
    }
    if (!sdl) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("cannot create a renderer for the window: ") + SDL_GetError());
    }
    Attach(sdl);
}

WindowOutput::~WindowOutput() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
}

int WindowOutput::PixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return w;
}

int WindowOutput::PixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return h;
}

int WindowOutput::WindowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int WindowOutput::WindowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

float WindowOutput::OutputScale() const {
    int ww = WindowWidth();
    return ww > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(ww) : 1.0f;
}

void WindowOutput::Present() { SDL_RenderPresent(sdl_); }

void WindowOutput::PresentRects(const std::vector<PixelBox>& rects) {
    if (rects.empty()) return;
    if (!software_) {
        SDL_RenderPresent(sdl_);
        return;
    }
    // The software renderer's target is the window surface itself: once its queue is flushed,
    // the changed rectangles are all the window needs to be sent.
    SDL_RenderFlush(sdl_);
    std::vector<SDL_Rect> sdlRects;
    sdlRects.reserve(rects.size());
    // The surface is the output: its pixels are the renderer's.
    for (const PixelBox& b : rects) sdlRects.push_back(SDL_Rect{b.x, b.y, b.w, b.h});
    if (SDL_UpdateWindowSurfaceRects(window_, sdlRects.data(), static_cast<int>(sdlRects.size())) != 0) {
        SDL_RenderPresent(sdl_);
    }
}

void WindowOutput::ToggleFullscreen() {
    // The window's own flags decide, not a remembered guess: a window manager may have changed
    // the state behind our back.
    const bool isFullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!isFullscreen) {
        SDL_GetWindowSize(window_, &restoreWidth_, &restoreHeight_);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        // Some window managers keep the fullscreen size after leaving fullscreen.
        if (restoreWidth_ > 0 && restoreHeight_ > 0) {
            SDL_SetWindowSize(window_, restoreWidth_, restoreHeight_);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    fullscreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

const char* WindowOutput::RendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl_, &info) != 0) return "unknown";
    return info.name;
}

}  // namespace engine
