/*
 * Remembers the first instance created and, when OnServicesInit is called, has uncaught exceptions
 * reported as non-fatal.
 */
#include "framework/services/CrashReportInit.h"

#include "engine/core/Log.h"
#include "platform/cloud/CrashReporter.h"

void CrashReportInit::OnCreate() {
    if (!instace) instace = this;
}

void CrashReportInit::OnServicesInit() {
    platform::CrashReporter::Default().SetReportUncaughtExceptionsAsFatal(false);
    engine::Log::Info("[CrashReportInit] Uncaught exceptions are reported as non-fatal");
}
