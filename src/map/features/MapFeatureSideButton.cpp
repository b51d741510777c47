/*
 * Shows a map feature's button while its instance has time left, refreshes the timer text and
 * opens the feature's map on a click. Visibility, timer and click share the SecondsLeft check, so
 * they agree on when the feature is over.
 */
#include "map/features/MapFeatureSideButton.h"

#include "core/types/TypeBuilder.h"
#include "liveops/features/FeatureManager.h"
#include "map/features/MapFeatureHandler.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::map {

namespace {

/// The stabilized seconds left of the feature's activated instance; -1 without a manager or an instance.
int SecondsLeft(const Ref<MapFeatureHandler>& handler)
{
    const auto manager = liveops::FeatureManager::Instance();
    if (!manager || !handler)
        return -1;
    return manager->GetStabilizedTimeLeftToFeatureDurationEnd(handler);
}

} // namespace

void MapFeatureSideButton::Describe(TypeBuilder<MapFeatureSideButton>& type)
{
    type.Name("MapFeatureSideButton").Base<SideMapButton>().Field("timerLabel", &MapFeatureSideButton::timerLabel);
}

Vector2 MapFeatureSideButton::Size() const
{
    return ui::GetElementSize(*this);
}

bool MapFeatureSideButton::VisibilityChecker(const Ref<Object>& data) const
{
    const auto manager = liveops::FeatureManager::Instance();
    const auto handler = FeatureHandler();
    // HasActiveFeature is asked before the time, and an instance with 0 seconds left already hides
    // the button.
    if (!manager || !handler || !manager->HasActiveFeature(handler) || SecondsLeft(handler) <= 0)
        return false;
    return VisibilityCheckerImplementor(data);
}

void MapFeatureSideButton::Setup()
{
    Clicked.Subscribe(this, &MapFeatureSideButton::OnClicked);
}

void MapFeatureSideButton::UpdateOncePerSecond()
{
    // A passed visibility check also proves that the handler exists, which the next line relies
    // on. The feature's own check must accept null data because of this call.
    if (timerLabel && VisibilityChecker(nullptr))
        timerLabel->SetText(FeatureHandler()->GetTimeLeftAsText());
}

void MapFeatureSideButton::OnClicked()
{
    const auto handler = FeatureHandler();
    // Checked again because time may run out between two timer updates. A null handler gives -1,
    // so it is never dereferenced.
    if (SecondsLeft(handler) > 0)
        handler->SwitchToFeatureMapView();
}

} // namespace fizzmere::map
