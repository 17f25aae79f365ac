#pragma once
// Where frames go: a window or an offscreen surface. Both hand the same Renderer an SDL_Renderer,
// so the headless PNG of a frame is the frame a window would show.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class RenderOutput {
public:
    virtual ~RenderOutput();

    Renderer& Draw() { return *renderer_; }
    SDL_Renderer* Sdl() const { return sdl_; }

    // Drawable size in pixels (what draw lists are laid out in).
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
    // Pixels per window coordinate (2 on a high-DPI screen); pointer positions are multiplied by it.
    virtual float OutputScale() const = 0;
    virtual bool IsWindow() const = 0;
    // Shows the frame (a window) or finishes it (headless).
    virtual void Present() = 0;
    // Shows only these rectangles of the frame where the output can (a software-drawn window);
    // the rest of the window keeps what it showed. Nothing at all for an empty list.
    virtual void PresentRects(const std::vector<PixelBox>& rects);

    // Saves what has been drawn since the last Present as a PNG, alpha forced to 255. Call it
    // before Present. Returns false (with `error`) when the frame cannot be read or written.
    bool SavePng(const std::string& path, std::string* error = nullptr);
    // The frame as a new ARGB8888 surface with opaque alpha; the caller frees it.
    SDL_Surface* ReadFrame(std::string* error = nullptr);

protected:
    RenderOutput() = default;
    void Attach(SDL_Renderer* sdl);

    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

// Renders into an SDL_Surface with SDL's software renderer: no video subsystem, no display.
class HeadlessOutput : public RenderOutput {
public:
    // Throws std::runtime_error when the surface cannot be made.
    HeadlessOutput(int width, int height);
    ~HeadlessOutput() override;

    int PixelWidth() const override;
    int PixelHeight() const override;
    float OutputScale() const override { return 1.0f; }
    bool IsWindow() const override { return false; }
    void Present() override;
    SDL_Surface* Surface() const { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
};

// A resizable SDL window. The video subsystem must be initialised.
class WindowOutput : public RenderOutput {
public:
    // Throws std::runtime_error when no window or renderer can be made. Draws with SDL's software
    // renderer straight into the window's own framebuffer (no OpenGL layer under it) unless
    // LEXIWEAVE_RENDERER=accelerated asks for a GPU one.
    // With a position, the window opens there (window coordinates of the desktop) rather than
    // centred.
    WindowOutput(const std::string& title, int width, int height,
                 std::optional<std::pair<int, int>> position = std::nullopt);
    ~WindowOutput() override;

    int PixelWidth() const override;
    int PixelHeight() const override;
    float OutputScale() const override;
    bool IsWindow() const override { return true; }
    void Present() override;
    void PresentRects(const std::vector<PixelBox>& rects) override;

    SDL_Window* Window() const { return window_; }
    // Window coordinates (what mouse events and scripts use).
    int WindowWidth() const;
    int WindowHeight() const;
    void ToggleFullscreen();
    bool Fullscreen() const { return fullscreen_; }
    const char* RendererName() const;

private:
    SDL_Window* window_ = nullptr;
    bool fullscreen_ = false;
    int restoreWidth_ = 0;
    int restoreHeight_ = 0;
    bool software_ = false;
};

}  // namespace engine
