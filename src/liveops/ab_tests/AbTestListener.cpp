/*
 * Writes the log entry for a group configuration that AbTestListener::GetMetaData failed to
 * decode; that method then answers as if there were none.
 */
#include "liveops/ab_tests/AbTestListener.h"

#include "runtime/logging/Log.h"

namespace fizzmere::liveops::ab_tests {

void ReportUnreadableMetaData(const AbTest& test, const Error& error)
{
    constexpr runtime::Category AbTestLog{"AbTesting"};
    runtime::Log::Error(AbTestLog, "The configuration of the A/B test " + test.id +
                                       " from the backend cannot be read: " + error.Message());
}

} // namespace fizzmere::liveops::ab_tests
