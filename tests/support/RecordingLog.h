#pragma once

#include "runtime/logging/Log.h"

namespace fizzmere {

/// Collects every message that is logged from now on.
class RecordingLog : public runtime::ITransport
{
public:
    RecordingLog() { runtime::Log::Shared().AddTransport(this); }

    void Log(runtime::Level, std::string_view, const std::string& message, const Object*) override
    {
        text += message + "\n";
    }

    /// A line for each message.
    std::string text;
};

} // namespace fizzmere
