#pragma once

#include "events/star_tournament/StarTournamentManager.h"

namespace fizzmere::board {
class IGameEventManager;
struct GameEvent;
} // namespace fizzmere::board

namespace fizzmere::device {
class IGameSessionManager;
}

namespace fizzmere::ui {
class UIViewManager;
}

namespace fizzmere::game {

/// The game's side of the star tournament: main-level starts and ends, new sessions, its views and texts.
class StarTournamentProvider : public events::IStarTournamentProvider
{
public:
    StarTournamentProvider(Ref<board::IGameEventManager> gameEventManager,
                           Ref<device::IGameSessionManager> gameSessionManager, Ref<ui::UIViewManager> viewManager);

    Routine ShowStarTournamentStartedView(bool isReminder) override;
    /// Pays the first item's amount as coins, whatever the item, then tells the player.
    Routine ShowStarTournamentEndedViewForOld(events::OldStartTournamentInfo info) override;
    Routine ShowStarTournamentEndedView(std::optional<events::StarTournamentConfig::Reward> reward,
                                        Ref<liveops::FeatureData> featureData, std::function<void()> paid) override;
    Routine ShowLeaderboard() override;
    Ref<map::SideButtonsArea> GetSideButtonsArea() override;
    Ref<SceneObject> GetStarTemplate() override;
    int GetStarsForLevel(int levelIndex) override;
    /// "There are only N hours left…", N in its shortest form, after the greeting.
    std::string GetTextForNotification(TimeSpan timeLeft,
                                       const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;

private:
    void OnGameEvent(const board::GameEvent& gameEvent);

    static Ref<events::StarTournamentManager> Manager();

    Ref<ui::UIViewManager> viewManager;
};

} // namespace fizzmere::game
