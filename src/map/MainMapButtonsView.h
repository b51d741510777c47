#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::events {
class LevelDashMapButton;
class LevelDashMapButtonHandler;
} // namespace fizzmere::events

namespace fizzmere::popups {
class CurrencyOverlay;
class LivesOverlay;
} // namespace fizzmere::popups

namespace fizzmere::map {

class SideButtonsArea;
class SideMapButton;

/// The layer of buttons above the main map: the counters, the settings, and the features' side buttons.
class MainMapButtonsView : public ui::UIView
{
public:
    const Weak<SideButtonsArea>& ButtonsArea() const { return buttonsArea; }

    static void Describe(TypeBuilder<MainMapButtonsView>& type);

private:
    void OnEnabled() override;
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewDidDisappear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;

    void ClickedSettings();
    void ClickedLivesOverlay();
    /// The daily quests' path, or below the level they need, what unlocks them.
    void DailyQuestClicked();
    /// The tournament map once its first rank is unlocked, else what unlocks it.
    void ClickedTournament();
    void AddSideButtons();

    /// Shows a warning for as long as the game is too old to synchronize.
    void ApplyCompatibilityStatus();

    Weak<SceneObject> incompatibilityWidgetPivot;
    Weak<SideButtonsArea> buttonsArea;

    /// Copied into the area at every appearance, in this order.
    std::vector<Ref<SideMapButton>> sideButtons;
    std::vector<Weak<SceneObject>> instantiatedSideButtons;
    /// While a level dash runs, its handler puts this button into the area.
    Ref<events::LevelDashMapButton> levelDashButton;
    Ref<events::LevelDashMapButtonHandler> levelDashButtonHandler;

    Weak<popups::CurrencyOverlay> currencyOverlay;
    Weak<popups::LivesOverlay> livesOverlay;
    Weak<SceneObject> incompatibilityWidget;
};

} // namespace fizzmere::map
