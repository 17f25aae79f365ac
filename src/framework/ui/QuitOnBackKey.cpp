/*
 * While enabled, keeps one back-key listener that quits with exit code 0; a zero listener_ means
 * there is none to remove.
 */
#include "framework/ui/QuitOnBackKey.h"

#include "engine/io/Application.h"
#include "engine/ui/InputRouter.h"

namespace Lexiweave {

void QuitOnBackKey::OnEnable() {
    listener_ = engine::InputRouter::Instance().onBackKey.AddListener([] { engine::Application::Quit(0); });
}

void QuitOnBackKey::OnDisable() {
    if (listener_) engine::InputRouter::Instance().onBackKey.RemoveListener(listener_);
    listener_ = 0;
}

}  // namespace Lexiweave
