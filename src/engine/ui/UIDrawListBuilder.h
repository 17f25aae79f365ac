#pragma once
// Turns a canvas's tree into draw commands: parents before children, siblings in order, each
// graphic's mesh mapped to screen pixels with its group alpha, tint and clip rect. Consecutive
// graphics with the same texture and clip share one command.

#include <cstddef>

#include "engine/ui/DrawList.h"

namespace engine {

class Canvas;

class UIDrawListBuilder {
public:
    static void BuildCanvas(Canvas& canvas, DrawList& out);

    struct Stats {
        std::size_t graphics = 0;  // graphics drawn
        std::size_t nodes = 0;     // objects visited
    };
    static const Stats& LastStats();
};

}  // namespace engine
