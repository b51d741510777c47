#pragma once

#include "engine/scene/SceneObject.h"
#include "player_state/inventory/InventoryItem.h"

namespace fizzmere::meta {
class ILivesManager;
}

namespace fizzmere::player_state {
class IInventoryService;
struct ItemChangeInfo;
} // namespace fizzmere::player_state

namespace fizzmere::ui {
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::popups {

/// Shows the lives held, or that they are unlimited, and the time until that changes.
class LifeBar : public Component
{
public:
    /// Acts on the latest bar, if there is one. A paused bar keeps whatever number is written to it.
    static void PauseRefreshingLives(bool pause);

    /// "Life" or "TournamentLife".
    const player_state::InventoryItem& LivesType() const { return livesType; }
    void SetLivesType(player_state::InventoryItem value);

    void RefreshLives();
    void ForceChangeDisplayedLifeAmount(int amount);
    void ShowUnlimited(bool unlimited);

    static void Describe(TypeBuilder<LifeBar>& type);

    Weak<ui::UILabel> lifeCounterLabel;
    Weak<ui::UILabel> timeCounterLabel;
    Weak<ui::UISprite> heartSprite;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnInventoryChanged(const player_state::ItemChangeInfo& change);
    void Update() override;
    void RefreshTimer();
    int SecondsToNextLife() const;

    Weak<SceneObject> unlimitedLivesImage;
    Weak<player_state::IInventoryService> inventory;
    Weak<meta::ILivesManager> lives;
    player_state::InventoryItem livesType = player_state::InventoryItem::Life;
    float nextUpdateTimeStamp = 0;
    /// The seconds of unlimited lives and to the next life that the timer shows.
    std::optional<std::pair<int, int>> shownTimer;
    bool pauseRefreshingLives = false;
};

/// A plainer counter of the normal lives, with their timer.
class LifeButton : public Component
{
public:
    static void Describe(TypeBuilder<LifeButton>& type);

private:
    void OnEnabled() override { Update(); }
    void Update() override;

    Weak<ui::UILabel> lifeCounterLabel;
    Weak<ui::UILabel> timeCounterLabel;
};

/// Minutes and seconds, without any whole hours; "Full" when there is nothing to wait for.
std::string FormatTimeToNextLife(int seconds);

} // namespace fizzmere::popups
