/*
 * Keeps one process-wide copy of the options, holding defaults until SetCurrent replaces it.
 */
#include "scenes/AppOptions.h"

namespace Lexiweave {

namespace {
AppOptions gCurrent;
}

const AppOptions& AppOptions::Current() { return gCurrent; }

void AppOptions::SetCurrent(const AppOptions& options) { gCurrent = options; }

}  // namespace Lexiweave
