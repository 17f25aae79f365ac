#pragma once
// Plugs the UI layer into an engine's frame: queued pointer and key events are routed in the
// input phase; canvases follow the screen, dirty layouts are rebuilt and rect handlers are told
// about size changes in the layout phase. The draw list is built on request (the renderer asks
// for it in the render phase), so a headless run without screenshots never builds one.
//
//     engine::ManualClock clock;
//     engine::Engine eng(clock);
//     engine::UISystem ui(eng);

namespace engine {

class Engine;
struct DrawList;

class UISystem {
public:
    explicit UISystem(Engine& engine);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The layout phase's work, callable on its own (tests, benchmarks).
    static void UpdateLayout();
    // Every root canvas into one list, after the current frame's layout.
    static void BuildDrawList(DrawList& out);

private:
    Engine& engine_;
    int inputHook_ = 0;
    int layoutHook_ = 0;
};

}  // namespace engine
