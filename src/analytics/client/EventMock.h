#pragma once

#include "analytics/client/EventContract.h"

namespace fizzmere {
class JsonMap;
}

namespace fizzmere::analytics {

/// A sample event that can also render itself without the logging pipeline.
struct EventMock
{
    EventMock();

    static void Describe(TypeBuilder<EventMock>& type);

    /// The local time at which it was made.
    RequiredParam<std::string> data;
};

} // namespace fizzmere::analytics
