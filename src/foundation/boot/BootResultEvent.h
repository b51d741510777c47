#pragma once

#include "analytics/client/EventContract.h"

namespace fizzmere::foundation {

/// Sent every time the boot completes.
struct BootResultEvent
{
    analytics::RequiredParam<bool> didCompleteBootstrappingPreviousSession;
};

} // namespace fizzmere::foundation
