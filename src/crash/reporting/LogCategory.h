#pragma once

#include "runtime/logging/Log.h"

namespace fizzmere::crash::reporting {

/// The crash reporter's own lines, and the crash procedure's.
inline constexpr runtime::Category LogCategory{"Embrace"};

/// The exception observer's and the native bridge's lines.
inline constexpr runtime::Category CrashReportingLogCategory{"CrashReporting"};

} // namespace fizzmere::crash::reporting
