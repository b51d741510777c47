#pragma once

#include "analytics/client/DecoratorRegistry.h"
#include "analytics/client/IAnalytics.h"

namespace fizzmere {

/// Remembers events. Hand it to a module as its IAnalytics, or let it listen to the real client.
class RecordingAnalytics : public analytics::IAnalytics
{
public:
    RecordingAnalytics();
    explicit RecordingAnalytics(analytics::IAnalytics& client);

    void LogEventObject(ValueRef event) override;
    void Register(Ref<analytics::IStatefulParameter> parameter) override { parameters.push_back(std::move(parameter)); }
    void RegisterDecorator(Ref<analytics::IEventDecorator> decorator) override
    {
        decorators.RegisterDecorator(std::move(decorator));
    }

    std::vector<std::string> Names() const;

    /// The latest event of that name, which must exist: `Last("coinsUsed").Get("AmountUsed")`.
    const analytics::LoggedEvent& Last(std::string_view name) const;

    std::vector<analytics::LoggedEvent> events;
    std::vector<Ref<analytics::IStatefulParameter>> parameters;

private:
    analytics::DecoratorRegistry decorators;
};

} // namespace fizzmere
