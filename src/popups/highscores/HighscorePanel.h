#pragma once

#include "core/routine/Routine.h"
#include "engine/scene/Component.h"
#include "events/leaderboards/LeaderboardManager.h"
#include "level/data/LevelProxy.h"

#include <functional>

namespace fizzmere {
class Fiber;
}

namespace fizzmere::ui {
class UILabel;
class UIListPanel;
} // namespace fizzmere::ui

namespace fizzmere::popups {

class HighscoreCell;

/// A row of the best scores of one level beside a list panel: of the player and their friends on a main level, or
/// the standings of a tournament level. It centres the player's cell and, for a signed-in player, mixes in cells that
/// invite others. Each fill builds every cell anew.
class HighscorePanel : public Component
{
public:
    static void Describe(TypeBuilder<HighscorePanel>& type);

    /// Shows what is cached at once and then the refreshed list. A main level shows nothing to a player who is not
    /// signed in.
    void Initialize(level::LevelProxy level);

    /// None is a connection error.
    void UpdateUI(const std::optional<std::vector<events::CloudScore>>& scores);

    /// After each fill that shows cells.
    std::function<void()> UIUpdated;

    const level::LevelProxy& Level() const { return level; }

protected:
    void Update() override;
    void OnDestroyed() override;

private:
    bool IsMainLevel() const;
    bool IsTournamentLevel() const;
    Routine FetchScores();
    void AddInvitation(ui::UIListPanel& list);
    void ButtonAskOther();
    void HideStates();

    Weak<HighscoreCell> elementTemplate;
    Weak<SceneObject> inviteOthersTemplate;
    Weak<SceneObject> loadingPivot;
    Weak<SceneObject> connectingErrorPivot;
    Weak<SceneObject> noScoresYet;
    Weak<ui::UILabel> connectionErrorLabel;

    level::LevelProxy level;
    Ref<Fiber> fiber;
};

} // namespace fizzmere::popups
