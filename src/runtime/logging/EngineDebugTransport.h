#pragma once

#include "runtime/logging/Logger.h"

namespace fizzmere::runtime {

/// Writes to the engine's log as "category: message". Like that log, it is for the main thread only.
class EngineDebugTransport : public ITransport
{
public:
    void Log(Level level, std::string_view category, const std::string& message, const Object* context) override;
};

} // namespace fizzmere::runtime
