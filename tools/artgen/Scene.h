#pragma once
// The table of pictures the generator can draw, one scene per category background.

#include <map>
#include <string>

#include "artgen/Kit.h"

namespace Artgen {

using DrawFn = void (*)(Canvas&);

struct SceneSpec {
    Mood mood = Mood::Day;
    double hueShift = 0;  // turns the pack palette a little for this picture
    DrawFn draw = nullptr;
};

// Keyed by the picture name content.json uses, e.g. "backgrounds/iceland_reykjavik".
using SceneTable = std::map<std::string, SceneSpec>;

const SceneTable& CategoryScenes();

// The home and pack screens share one picture in the game's own colours.
inline constexpr const char* kMainBackground = "backgrounds/main";
void DrawMainBackground(Canvas& c);
Rgb GameColour();

// Scenes of each pack, added to the table by CategoryScenes.
void AddIceland(SceneTable& t);
void AddLondon(SceneTable& t);
void AddRome(SceneTable& t);
void AddJapan(SceneTable& t);
void AddParis(SceneTable& t);
void AddNewYork(SceneTable& t);
void AddSpain(SceneTable& t);
void AddNorway(SceneTable& t);
void AddHawaii(SceneTable& t);
void AddIndia(SceneTable& t);
void AddFiji(SceneTable& t);
void AddSanFrancisco(SceneTable& t);

// Draws in a local frame: origin at (x, baseY), one unit = scale canvas units, y up is
// negative as on the canvas. Landmarks are drawn around their own foot.
class Frame {
public:
    Frame(Canvas& c, double x, double baseY, double scale) : cr_(c.cr) {
        cairo_save(cr_);
        cairo_translate(cr_, x, baseY);
        cairo_scale(cr_, scale, scale);
    }
    ~Frame() { cairo_restore(cr_); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

private:
    cairo_t* cr_;
};

}  // namespace Artgen
