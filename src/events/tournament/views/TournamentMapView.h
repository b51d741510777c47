#pragma once

#include "events/tournament/TournamentManager.h"
#include "foundation/fibers/Fiber.h"
#include "level/data/LevelProxy.h"
#include "map/elements/MapDot.h"
#include "map/streaming/MapStreamer.h"
#include "ui/views/UIView.h"

#include <optional>

namespace fizzmere::map {
class MapAvatarController;
class MapDotStars;
} // namespace fizzmere::map

namespace fizzmere::ui {
class UILabel;
class UIResourceQuad;
class UIScrollablePanel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::events {

/// The tournament's own small map of six dots. Each arrival refreshes the tournament and sends the player to join or
/// opens the dot to play; the end of the joined tournament, while no level is being played, shows the final standings
/// and pays the prize. Shown without a parameter, or with the tournament level to open next.
class TournamentMapView : public ui::UIView, public TournamentManager::IFlowProvider
{
public:
    static constexpr char MapName[] = "Tournament";

    map::MapStreamer& Streamer() const { return *mapStreamer; }
    const Weak<map::MapAvatarController>& Avatars() const { return avatars; }

    /// As much of the map as the other maps show.
    Vector2 CalculateViewSizeForScreen(Vector2 screenSize) override;

    /// Respawns the dots and updates the avatar.
    void Refresh();

    /// Plays the dot unless the tournament is over, or the dot locked; without tournament lives, offers more.
    void TryStartDot(int dotId);

    Routine ShowTournamentEnded() override;
    Routine JoinNewTournament() override;
    Routine ShowReward(TournamentPrizeConfig prize, int prizeTier) override;

    static void Describe(TypeBuilder<TournamentMapView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewDidAppear() override;
    void ViewWillDisappear() override;
    void OnDestroyed() override { startupFiber->Terminate(); }

    Routine StartupSequence();
    Routine EndSequence();
    void OnDotClicked(map::MapDotBase& dot) { TryStartDot(dot.LevelId()); }
    void OnTournamentEnded();
    void SubscribeTournamentEnded();
    void Unsubscribe();

    Weak<map::MapStreamer> mapStreamer;
    Weak<ui::UIScrollablePanel> scrollPanel;
    Ref<Fiber> startupFiber = New<Fiber>();
    Weak<map::MapAvatarController> avatars;
    level::LevelProxy levelToShow;
    TournamentRank tournamentEndRank = TournamentRank::None;

    // Each held once, and let go when the view will disappear.
    bool streamerBuilt = false;
    bool listensToDots = false;
    bool listensToEnd = false;
};

/// A dot of the tournament map: open once the dots before it have points, showing the player's points and stars.
class TournamentDot : public map::MapDotBase
{
public:
    bool IsUnlocked() const override;
    bool IsCompleted() const override;
    int LevelId() const override { return levelId; }
    void SetLevelId(int value) override;
    void Initialize() override { UpdateUI(); }
    void UpdateUI() override;

    static void Describe(TypeBuilder<TournamentDot>& type);

private:
    Weak<SceneObject> enabledRoot;
    Weak<SceneObject> disabledRoot;
    Weak<SceneObject> completedRoot;
    Weak<ui::UILabel> nameLabel;
    Weak<map::MapDotStars> stars;
    Weak<ui::UISprite> objectiveIcon;
    Color disabledIconColor;
    int levelId = 0;
};

/// The background of the tournament map.
class TournamentMap : public Component
{
public:
    static void Describe(TypeBuilder<TournamentMap>& type);

private:
    Weak<ui::UIResourceQuad> background;
};

} // namespace fizzmere::events
