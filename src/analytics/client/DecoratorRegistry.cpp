/*
 * Keeps decorators grouped by the event type they ask for and, for each event, runs the groups
 * whose type the event has or derives from.
 */
#include "analytics/client/DecoratorRegistry.h"

#include "core/Error.h"
#include "core/types/Type.h"

#include <algorithm>

namespace fizzmere::analytics {

void DecoratorRegistry::RegisterDecorator(Ref<IEventDecorator> decorator)
{
    if (!decorator || !decorator->DecoratedType().IsRegistered())
        throw Error(ErrorKind::Argument, "Unable to register event decorator.");

    const Type* eventType = &decorator->DecoratedType();
    auto group = std::ranges::find(groups, eventType, &Group::eventType);
    if (group == groups.end())
        group = groups.insert(group, {eventType});
    group->decorators.push_back(std::move(decorator));
}

void DecoratorRegistry::InvokeDecorators(ValueRef event) const
{
    for (const Group& group : groups)
    {
        // An event may match several groups: one derived from a decorated type runs that type's
        // decorators as well as its own.
        if (!event.GetType().IsAssignableTo(*group.eventType))
            continue;
        for (const Ref<IEventDecorator>& decorator : group.decorators)
            decorator->DecorateEvent(event);
    }
}

} // namespace fizzmere::analytics
