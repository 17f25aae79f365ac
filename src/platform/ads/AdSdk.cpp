/*
 * Keeps one non-owning pointer to the installed SDK, cleared when that object dies.
 */
#include "platform/ads/AdSdk.h"

namespace platform {

namespace {
AdSdk* g_current = nullptr;
}

AdSdk::~AdSdk() {
    if (g_current == this) g_current = nullptr;
}

AdSdk* AdSdk::Current() { return g_current; }

void AdSdk::SetCurrent(AdSdk* sdk) { g_current = sdk; }

}  // namespace platform
