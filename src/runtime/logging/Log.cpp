#include "runtime/logging/Log.h"

namespace fizzmere::runtime {

Logger& Log::Shared()
{
    // Never destroyed: workers may still log while the process exits.
    static Logger& logger = *new Logger;
    return logger;
}

} // namespace fizzmere::runtime
