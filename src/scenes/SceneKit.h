#pragma once
// The building blocks the scenes are made of: rects placed in their parent, plates, discs and
// rings drawn at their own size, labels (with a soft shadow for text over pictures), round and
// wide buttons, and the game's palette. Layout units of the 1080 x 1920 reference screen.

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/RoundedPlate.h"

namespace Lexiweave::SceneKit {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

// ------------------------------------------------------------------ palette

inline constexpr Color kSkyTop = Color::FromHex(0x4A3F9C);
inline constexpr Color kSkyBottom = Color::FromHex(0x1C2657);
inline constexpr Color kTileLight = Color::FromHex(0xFBF8F2);
inline constexpr Color kTileDark = Color::FromHex(0x2B3163, 0.92f);
// The rims of the empty tiles, in the other plate's lightness: wherever a category's picture is as
// light (or as dark) as a tile's face, its rim still stands out by 3:1, so an empty tile shows on
// any picture.
inline constexpr Color kTileLightRim = Color::FromHex(0x343A6B);
inline constexpr Color kTileDarkRim = Color::FromHex(0xE4E7FA);
inline constexpr float kTileRimWidth = 5;
inline constexpr Color kHintLetter = Color::FromHex(0x6E76A3);
inline constexpr Color kWheelLetter = Color::FromHex(0x2B2D42);
inline constexpr Color kPanelText = Color::FromHex(0x2B2D42);
inline constexpr Color kMutedText = Color::FromHex(0x7A7F9A);
inline constexpr Color kShadow{0.05f, 0.04f, 0.15f, 0.35f};
inline constexpr Color kPillDark{0.05f, 0.06f, 0.2f, 0.45f};
inline constexpr Color kGreen = Color::FromHex(0x3FB66B);
inline constexpr Color kGreenDark = Color::FromHex(0x2B8A4F);
inline constexpr Color kGold = Color::FromHex(0xFFC83D);
// The daily puzzle's flame orange, dark enough to read on a card.
inline constexpr Color kStreakText = Color::FromHex(0xB8480D);
inline constexpr Color kDim{0.02f, 0.02f, 0.08f, 0.66f};

// ------------------------------------------------------------------ rects

// A rect of a fixed size at pos from an anchor point of the parent (its centre by default).
SceneObject* Ui(engine::Scene& scene, const std::string& name, SceneObject* parent, Vec2 size, Vec2 pos = {0, 0},
                Vec2 anchor = {0.5f, 0.5f});
// Fills the parent, grown (or shrunk, for negative values) by `grow` on every side.
SceneObject* Fill(engine::Scene& scene, const std::string& name, SceneObject* parent, float grow = 0);
// A band across the parent's full width, `height` high, its top `fromTop` below the parent's top.
SceneObject* TopBand(engine::Scene& scene, const std::string& name, SceneObject* parent, float height,
                     float fromTop = 0);

// ------------------------------------------------------------------ graphics

engine::Image* Pic(SceneObject* obj, std::shared_ptr<const engine::Picture> picture, Color color, bool hit = false);
// A rounded plate drawn at its rect's own size (with blur: its soft shadow).
engine::Image* Plate(SceneObject* obj, float radius, Color color, bool hit = false, float blur = 0);
// The same as nine slices (RoundedPlate::sliced): for cards that come many to a screen.
engine::Image* SlicedPlate(SceneObject* obj, float radius, Color color, bool hit = false);
// The rim of a rounded plate of the rect's size, lineWidth units wide inside its edge.
engine::Image* Outline(SceneObject* obj, float radius, Color color, float lineWidth);
// A disc or a ring filling the rect's smaller side.
engine::Image* Round(SceneObject* obj, RoundedPlate::Shape shape, Color color, bool hit = false, float lineWidth = 8);
// A soft shadow under a plate of the parent's size, `drop` units lower.
void PlateShadow(engine::Scene& scene, SceneObject* parent, float radius, float blur, float drop,
                 Color color = kShadow);

// A darker rim showing under a card's lower edge: a card's depth for a fraction of the pixels a
// soft shadow costs, which matters for lists of many cards drawn by the software renderer.
void PlateLip(engine::Scene& scene, SceneObject* parent, float radius, float depth, Color color);

// A vertical scroll list filling `parent` inset by the offsets: a clipped viewport (presses
// between the rows still start a scroll) and the content object its rows go in, returned.
SceneObject* VerticalScroll(engine::Scene& scene, SceneObject* parent, Vec2 offsetMin, Vec2 offsetMax,
                            engine::ScrollView::MovementType movement, engine::ScrollView** scrollOut = nullptr);

engine::TextLabel* Label(SceneObject* obj, const std::string& text, int size, Color color,
                         engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// A text with a soft dark copy under it, so it reads on any background; both fill parent.
engine::TextLabel* ShadowedLabel(engine::Scene& scene, SceneObject* parent, const std::string& name,
                                 const std::string& text, int size, Color color, Vec2 offset = {0, -5});
// The bundled bold face; the label keeps its face when the file is missing.
engine::TextLabel* Bold(engine::TextLabel* label);
// A label that keeps to one line inside its own rect, shrinking its text to fit.
engine::TextLabel* FittedLabel(SceneObject* obj, const std::string& text, int size, Color color,
                               engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

// ------------------------------------------------------------------ buttons

struct RoundButton {
    SceneObject* root = nullptr;
    engine::Button* button = nullptr;
    engine::Image* face = nullptr;
    engine::Image* icon = nullptr;  // the ring inside the face
    engine::TextLabel* glyph = nullptr;
    engine::TextLabel* price = nullptr;
};
// A white disc with a ring, a glyph and, for hints, a price tag with a coin.
RoundButton MakeRoundButton(engine::Scene& scene, SceneObject* parent, const std::string& name, Vec2 pos,
                            float diameter, const std::string& glyph, bool withPrice, Vec2 anchor = {0.5f, 0.5f});

struct WideButton {
    SceneObject* root = nullptr;
    engine::Button* button = nullptr;
    engine::Image* face = nullptr;
    engine::TextLabel* caption = nullptr;
};
// A rounded, raised button with a caption: a face over a darker lip.
WideButton MakeWideButton(engine::Scene& scene, SceneObject* parent, const std::string& name, Vec2 size, Vec2 pos,
                          const std::string& caption, int fontSize, Color face, Color lip, Color text = Color::White());

template <class F>
void OnClick(engine::Button* button, F fn) {
    button->onClick.AddListener(std::move(fn));
}

}  // namespace Lexiweave::SceneKit
