/*
 * Runs a placement's registered runnables one after another and skips optional ones once view
 * limits are reached. Registration ties a runnable to a category, and each category has one
 * mediator that counts the views shown through it. RunPlacement resets those counts, takes its
 * lists from the current configuration and lets a breakable placement end early through a result
 * holder. The counts and runningId are shared by all runs, so runs must not overlap.
 */
#include "ads/placements/PlacementRunner.h"

#include "analytics/client/ClientErrorEvent.h"
#include "analytics/client/IAnalytics.h"
#include "core/Error.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/Fiber.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::ads {

using analytics::ClientErrorEvent;

PlacementRunner::PlacementRunner(Ref<runtime::IConfigGetter<PlacementsConfig>> config,
                                 const Weak<ui::UIViewManager>& views, const Ref<ui::IViewPresentation>& presentation,
                                 Ref<analytics::IAnalytics> analytics)
    : config(std::move(config)), analytics(std::move(analytics))
{
    // Both categories get their mediator here, which the at() lookups below rely on. A new
    // category must be added to this list.
    for (const PlacementCategory category : {PlacementCategory::Monetization, PlacementCategory::Default})
        mediators[category] = New<PlacementViewMediator>(views, presentation);
}

void PlacementRunner::RegisterRunnable(Ref<IPlacementRunnable> runnable)
{
    const std::string id = runnable->ID();
    if (registrations.contains(id))
        throw Error(fmt::format("An IPlacementRunnable with ID {} is already registered", id));
    const auto category = config->Get()->FindCategory(id);
    if (!category)
        throw Error(fmt::format(
            "An IPlacementRunnable with ID {} is not found in the config. There must be an entry in the dashboard",
            id));
    registrations.emplace(id, Registration{std::move(runnable), *category});
}

void PlacementRunner::RegisterPlacementsBlocker(Ref<IPlacementBlocker> blocker)
{
    blockers.push_back(std::move(blocker));
}

Routine PlacementRunner::Run(BreakablePlacementIdentifier placement, Ref<EnumeratorResult<bool>> wasFlowBroken)
{
    return RunPlacement(placement, std::move(wasFlowBroken));
}

Routine PlacementRunner::Run(NonBreakablePlacementIdentifier placement)
{
    // The null holder alone marks the placement as unbreakable, since passing it as a
    // PlacementIdentifier drops its type.
    return RunPlacement(placement, nullptr);
}

void PlacementRunner::SetOverrideCategoryViewLimit(PlacementCategory category, int viewLimit)
{
    overriddenViewLimits[category] = viewLimit;
}

void PlacementRunner::RemoveOverrideCategoryViewLimit(PlacementCategory category)
{
    overriddenViewLimits.erase(category);
}

Routine PlacementRunner::RunPlacement(PlacementIdentifier placement, Ref<EnumeratorResult<bool>> wasFlowBroken)
{
    // Blockers are asked only here, so one that starts to block later does not stop the run.
    // wasFlowBroken is written only on a break, so the caller should pass it in as false.
    if (std::ranges::any_of(blockers, [](const auto& blocker) { return blocker->ShouldBlockPlacements(); }))
        co_return;
    for (const auto& [category, mediator] : mediators)
        mediator->ResetViewShownCount();

    const Ref<EnumeratorResult<bool>> breakFlow = wasFlowBroken ? New<EnumeratorResult<bool>>() : nullptr;
    // The unskippable pass ignores the limits, but its views count towards them in the second
    // pass. Each list is read as its pass begins, so a configuration change during the first can
    // still alter the second.
    for (const bool skippable : {false, true})
        for (const Registration& registration : GetRunnables(placement, skippable))
        {
            // Skips this runnable and not the rest, because another category may still have room.
            if (skippable && IsOverLimit(placement, registration.category))
                continue;
            co_yield RunRunnable(placement, registration, breakFlow);
            if (breakFlow && breakFlow->value)
            {
                wasFlowBroken->value = true;
                co_return;
            }
        }
}

Routine PlacementRunner::RunRunnable(PlacementIdentifier placement, Registration registration,
                                     Ref<EnumeratorResult<bool>> breakFlow)
{
    runningId = registration.runnable->ID();
    co_yield Fiber::OnExit{[this] { runningId.clear(); }};

    const Ref<PlacementViewMediator> mediator = mediators.at(registration.category);
    // A runnable with both interfaces runs as NoBreak and cannot end the flow. The error covers a
    // CanBreak runnable in an unbreakable placement, where breakFlow is null, and a runnable with
    // neither interface; the run then goes on to the next.
    if (const auto noBreak = As<IPlacementRunnableNoBreak>(registration.runnable))
        co_yield noBreak->Run(mediator);
    else if (const auto canBreak = As<IPlacementRunnableCanBreak>(registration.runnable); canBreak && breakFlow)
        co_yield canBreak->Run(mediator, breakFlow);
    else
        analytics->LogEvent(ClientErrorEvent("PlacementRunnableTypeMismatch", {runningId, std::string(placement.id)}));
}

std::vector<PlacementRunner::Registration> PlacementRunner::GetRunnables(PlacementIdentifier placement,
                                                                         bool skippable) const
{
    const auto section = config->Get();
    const PlacementConfigData* record = section->Find(placement);
    if (!record)
    {
        analytics->LogEvent(ClientErrorEvent("PlacementsError",
                                             {fmt::format("Could not locate config for placement {}", placement.id)}));
        return {};
    }

    std::vector<Registration> runnables;
    // The configuration's order is kept. Disabled entries and ids not registered are passed over
    // without an error, and an id listed twice runs twice.
    for (const PlacementRunnableData& entry : skippable ? record->skippableRunnables : record->unskippableRunnables)
        if (const auto found = registrations.find(entry.id); entry.enabled && found != registrations.end())
            runnables.push_back(found->second);
    return runnables;
}

// Take a total limit of 3, a Monetization limit of 1 and a Default limit of 2, with one view shown
// in each. The total of 2 is under 3, Monetization is over as 1 >= 1, and Default may run as 1 <
// 2. An override replaces only the category's limit, so the total still applies. The check comes
// before a runnable starts, so one that shows several views can pass the limit.
bool PlacementRunner::IsOverLimit(PlacementIdentifier placement, PlacementCategory category) const
{
    const auto section = config->Get();
    const PlacementConfigData* record = section->Find(placement);
    const PlacementConfigData limits = record ? *record : PlacementConfigData{};

    int total = 0;
    for (const auto& [anyCategory, mediator] : mediators)
        total += mediator->GetViewShownCount();
    const auto overridden = overriddenViewLimits.find(category);
    const int categoryLimit =
        overridden != overriddenViewLimits.end() ? overridden->second : limits.CategoryViewLimit(category);
    return total >= limits.ViewLimit() || mediators.at(category)->GetViewShownCount() >= categoryLimit;
}

foundation::SystemBuilder PlacementSystemBuilder()
{
    return [](Ref<runtime::IConfigurationGetterFactory> configurations, Ref<ui::UIViewManager> views,
              Ref<ui::IViewPresentation> presentation, Ref<analytics::IAnalytics> analytics) {
        const auto runner =
            New<PlacementRunner>(configurations->GetConfiguration<PlacementsConfig>(), views, presentation, analytics);
        // One runner stands behind all three interfaces, so what the registries receive is what
        // the runner uses.
        return foundation::Publish<IPlacementRunner, IPlacementRunnableRegistry, IPlacementBlockerRegistry>(
            runner, runner, runner);
    };
}

} // namespace fizzmere::ads
