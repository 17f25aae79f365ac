#include "framework/ui/NoticeToast.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/TextLabel.h"
#include "framework/foundation/PlayerNotices.h"

namespace Tallowcraft {

void NoticeToast::VisitRefs(engine::RefVisitor& v) { v(text)(group); }

void NoticeToast::OnCreate() {
    SetVisible(false, 0.0f);
    std::weak_ptr<engine::LifeToken> alive = Token();
    PlayerNotices::SetListener([this, alive](const std::string& message) {
        if (auto token = alive.lock(); token && token->alive) Show(message);
    });
}

void NoticeToast::OnDestroy() { PlayerNotices::SetListener(nullptr); }

void NoticeToast::Show(const std::string& message) {
    // The same message twice in a row says nothing new.
    if (message == showing || std::find(waiting.begin(), waiting.end(), message) != waiting.end()) return;
    waiting.push_back(message);
    if (showing.empty()) Next();
}

void NoticeToast::Next() {
    showing.clear();
    if (waiting.empty()) {
        SetVisible(false, 0.0f);
        return;
    }
    showing = waiting.front();
    waiting.pop_front();
    shownAt = engine::Time::Realtime();
    // The log says what the player was told, for a report that begins with "it said something".
    engine::Log::Info("[NoticeToast] Showing \"" + showing + "\"");
    ShowText();
    SetVisible(true, 0.0f);
}

void NoticeToast::ShowText() {
    if (engine::TextLabel* label = text.Get(); label && label->Text() != showing) label->SetText(showing);
}

void NoticeToast::OnStart() {
    // Messages that waited for the view are taken as it is created, before the scene has handed
    // it its label: the one on show gets its words now.
    ShowText();
    if (showing.empty()) SetVisible(false, 0.0f);
}

void NoticeToast::OnUpdate() {
    if (showing.empty()) return;
    const double t = engine::Time::Realtime() - shownAt;
    if (t >= showSeconds) {
        Next();
        return;
    }
    const double fade = std::max(0.001f, fadeSeconds);
    const double alpha = std::min({1.0, t / fade, (showSeconds - t) / fade});
    SetVisible(true, static_cast<float>(alpha));
}

void NoticeToast::SetVisible(bool visible, float alpha) {
    if (engine::GroupAlpha* g = group.Get()) {
        g->alpha = alpha;
        g->blocksInput = false;
        if (g->Object().ActiveSelf() != visible) g->Object().SetActive(visible);
    }
}

}  // namespace Tallowcraft
