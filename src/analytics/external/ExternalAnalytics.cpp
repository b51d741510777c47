/*
 * Keeps a list of listeners without duplicates and hands each event to them in the order they
 * registered.
 */
#include "analytics/external/ExternalAnalytics.h"

#include "foundation/boot/SystemBuilder.h"

#include <algorithm>

namespace fizzmere::analytics {

void ExternalAnalytics::RegisterListener(Ref<IExternalAnalyticsListener> listener)
{
    if (std::ranges::find(listeners, listener) == listeners.end())
        listeners.push_back(std::move(listener));
}

void ExternalAnalytics::Track(const std::string& eventName, const Any& value)
{
    // The loop runs over a copy, so a listener may register another one during Track.
    for (const Ref<IExternalAnalyticsListener>& listener : std::vector(listeners))
        listener->Track(eventName, value);
}

foundation::SystemBuilder ExternalAnalyticsSystemBuilder()
{
    return [] { return foundation::Publish<IExternalAnalytics>(New<ExternalAnalytics>()); };
}

} // namespace fizzmere::analytics
