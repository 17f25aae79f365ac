// The reference a windowed start-up and a frame are measured against: the least an SDL2 program
// showing text does. It opens a window, a software renderer on it and one font, draws one line of
// text, presents that one frame and quits. The same framebuffer choice as the game (no OpenGL
// probe under a software renderer), so the comparison is of everything else.
//
// With a frame count it then draws that many whole frames (a window-sized picture copied over
// the window, the text on it, presented), at the display's pace, and prints each frame's work in
// milliseconds, one a line: the cost of a frame that changes every pixel, at this size. With
// "hold" instead it keeps its one frame on screen until it is asked to quit (SIGTERM, a closed
// window), so a probe can look at the pixels.

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_window FONT.ttf [WIDTHxHEIGHT [FRAMES | hold]]\n");
        return 2;
    }
    int w = 540, h = 960;
    if (argc > 2) std::sscanf(argv[2], "%dx%d", &w, &h);
    const bool hold = argc > 3 && std::string(argv[3]) == "hold";
    const int frames = argc > 3 && !hold ? std::atoi(argv[3]) : 0;
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    TTF_Font* font = TTF_OpenFont(argv[1], 48);
    if (!renderer || !font) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "LEVEL 1", SDL_Color{255, 255, 255, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    SDL_SetRenderDrawColor(renderer, 30, 30, 80, 255);
    SDL_RenderClear(renderer);
    SDL_Rect to{(w - text->w) / 2, 40, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &to);
    SDL_RenderPresent(renderer);

    for (SDL_Event ev; hold && SDL_WaitEvent(&ev) == 1 && ev.type != SDL_QUIT;) {
        // An exposed window is drawn again, as any program would.
        if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, &to);
            SDL_RenderPresent(renderer);
        }
    }
    if (frames > 0) {
        SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* pixels = nullptr;
        int pitch = 0;
        if (picture && SDL_LockTexture(picture, nullptr, &pixels, &pitch) == 0) {
            for (int y = 0; y < h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
                for (int x = 0; x < w; ++x) row[x] = 0xFF000000u | ((x * 255 / w) << 16) | ((y * 255 / h) << 8) | 0x60;
            }
            SDL_UnlockTexture(picture);
        }
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        std::vector<double> ms;
        ms.reserve(static_cast<std::size_t>(frames));
        auto next = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            std::this_thread::sleep_until(next);
            next += std::chrono::microseconds(16667);
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {}
            const auto t0 = std::chrono::steady_clock::now();
            SDL_RenderCopy(renderer, picture, nullptr, nullptr);
            to.x = (w - text->w) / 2 + (i % 60) * 2;
            SDL_RenderCopy(renderer, texture, nullptr, &to);
            SDL_RenderPresent(renderer);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        for (double m : ms) std::printf("%.3f 1\n", m);
        SDL_DestroyTexture(picture);
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
