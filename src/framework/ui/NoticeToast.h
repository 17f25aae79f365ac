#pragma once
// A small notice that slides in over the screen for a few seconds and fades away, for messages
// the player should not miss but need not answer (PlayerNotices). It never takes input, so play
// goes on under it; messages wait in turn, one shown at a time.

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GroupAlpha;
class TextLabel;
}  // namespace engine

namespace Tallowcraft {

class NoticeToast : public engine::Component {
public:
    engine::Ref<engine::TextLabel> text;
    // Fades the whole notice in and out; its object is inactive while nothing is shown.
    engine::Ref<engine::GroupAlpha> group;
    float showSeconds = 5.0f;
    float fadeSeconds = 0.25f;

    void Show(const std::string& message);
    // The message on screen; empty when none is.
    const std::string& Showing() const { return showing; }
    std::size_t WaitingCount() const { return waiting.size(); }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& v) override;

private:
    void Next();
    void ShowText();
    void SetVisible(bool visible, float alpha);

    std::deque<std::string> waiting;
    std::string showing;
    double shownAt = 0.0;
};

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::NoticeToast;
}
