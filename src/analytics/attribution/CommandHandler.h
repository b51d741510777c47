#pragma once

#include "analytics/external/ExternalAnalytics.h"
#include "platform/attribution/SingularSDK.h"
#include "runtime/console/ConsoleCommand.h"

namespace fizzmere {
template <class T>
class TypeBuilder;
}

namespace fizzmere::analytics::singular {

/// The developer console's "Singular" commands.
class CommandHandler : public runtime::BaseCommandHandler
{
public:
    /// Set by the system builder; the commands fail while they are not.
    static inline Ref<IExternalAnalyticsListener> Listener;
    static inline Ref<platform::ISingularConversionValueUpdatedHandler> ConversionValueHandler;

    static void GetIDFA();
    static void TrackEventWithNoValue();
    static void TrackEventWithStringValue();
    static void TrackEventWithIntValue();
    static void SendConversionValueUpdatedEvent();

    static void Describe(TypeBuilder<CommandHandler>& type);
};

} // namespace fizzmere::analytics::singular
