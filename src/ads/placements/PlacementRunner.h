#pragma once

#include "ads/placements/PlacementsConfig.h"
#include "runtime/configuration/ConfigGetter.h"

#include <map>

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::ads {

/// Runs a placement's unskippable runnables, then its skippable ones for as long as the view limits allow. Lists and
/// limits follow the current configuration; a runnable's category is fixed when it registers. It is also the
/// BreakablePlacementRunner and the NonBreakablePlacementRunner with their runners for unskippables and skippables,
/// the SinglePlacementRunnerAny and SinglePlacementRunnerNonBreakableOnly with their error handlers, the
/// SkippablePlacementChecker, the PlacementsState (`runningId`) and the PlacementsEnabledState (`blockers`). As the
/// registry it is the PlacementRunnableRegistry with its RunnableCategoryRegistry (`registrations`), the
/// ConfigPlacementRunnableDataProvider with its MissingConfigErrorHandler (`GetRunnables`), the ViewLimitProvider
/// with its overrides, the PlacementViewMediatorRepository (`mediators`) and the ViewShownCount.
class PlacementRunner : public IPlacementRunner, public IPlacementRunnableRegistry, public IPlacementBlockerRegistry
{
public:
    PlacementRunner(Ref<runtime::IConfigGetter<PlacementsConfig>> config, const Weak<ui::UIViewManager>& views,
                    const Ref<ui::IViewPresentation>& presentation, Ref<analytics::IAnalytics> analytics);

    void RegisterRunnable(Ref<IPlacementRunnable> runnable) override;
    void RegisterPlacementsBlocker(Ref<IPlacementBlocker> blocker) override;

    const std::string& RunningPlacementId() const override { return runningId; }
    Routine Run(BreakablePlacementIdentifier placement, Ref<EnumeratorResult<bool>> wasFlowBroken) override;
    Routine Run(NonBreakablePlacementIdentifier placement) override;
    void SetOverrideCategoryViewLimit(PlacementCategory category, int viewLimit) override;
    void RemoveOverrideCategoryViewLimit(PlacementCategory category) override;

private:
    struct Registration
    {
        Ref<IPlacementRunnable> runnable;
        PlacementCategory category;
    };

    /// The holder is null for a placement that cannot be broken.
    Routine RunPlacement(PlacementIdentifier placement, Ref<EnumeratorResult<bool>> wasFlowBroken);
    Routine RunRunnable(PlacementIdentifier placement, Registration registration,
                        Ref<EnumeratorResult<bool>> breakFlow);
    std::vector<Registration> GetRunnables(PlacementIdentifier placement, bool skippable) const;
    bool IsOverLimit(PlacementIdentifier placement, PlacementCategory category) const;

    Ref<runtime::IConfigGetter<PlacementsConfig>> config;
    Ref<analytics::IAnalytics> analytics;
    std::map<PlacementCategory, Ref<PlacementViewMediator>> mediators;
    std::map<std::string, Registration> registrations;
    std::map<PlacementCategory, int> overriddenViewLimits;
    std::vector<Ref<IPlacementBlocker>> blockers;
    std::string runningId;
};

foundation::SystemBuilder PlacementSystemBuilder();

} // namespace fizzmere::ads
