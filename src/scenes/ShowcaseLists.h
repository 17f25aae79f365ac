#pragma once
// The showcase's lists page: a "Lists" button on the showcase screen opens a page with a
// recycling list of 10,000 rows and an expandable list of words, so the two list controllers can
// be tried by hand. The page's close button or the back key brings the showcase back.

namespace engine {
class SceneObject;
}  // namespace engine

namespace Lexiweave {

// Adds the button and the (hidden) page under the showcase's canvas.
void AddShowcaseLists(engine::SceneObject& canvas);

}  // namespace Lexiweave
