#pragma once
// Keeps a one-line text label inside its rectangle's width: whenever the text or the width
// changes, the font shrinks from its full size, one step at a time, until the line fits (or the
// smallest size is reached). The coin counter uses it so any balance it can hold stays readable.

#include <string>

#include "engine/core/Component.h"

namespace Tallowcraft {

class FitTextToWidth : public engine::Component {
public:
    int fullFontSize = 46;
    int minFontSize = 16;

    void OnStart() override { Fit(); }
    void OnLateUpdate() override;
    // Fits now (the label's text was just set).
    void Fit();

private:
    std::string fittedText;
    float fittedWidth = -1.0f;
};

}  // namespace Tallowcraft
