#pragma once

#include "events/star_tournament/StarTournamentData.h"
#include "ui/views/UIView.h"

// The star tournament's group standings, with a row for each player.

namespace fizzmere::map {
class UserImageWidget;
}

namespace fizzmere::ui {
class UIElement;
class UIInstantiator;
class UIListPanel;
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::events {

class StarTournamentManager;

/// One row of the group. The prize ranks wear their badge, picture and prize; a missing entry in the template's lists,
/// a missing reward or a reward without items hides just that part. A rival without a name keeps one made-up name.
class StarTournamentLeaderboardItem : public Component
{
public:
    void Init(int rank, const StarTournamentEntry& entry, bool own);

    /// The made-up name of a device; the same device always gets the same one.
    static std::string RandomNameFor(const std::string& deviceId);
    /// Up to the first blank; empty without a name.
    static std::string FirstNameOf(const std::string& displayName);

    const Weak<ui::UILabel>& PrizeLabel() const { return prizeLabel; }
    const Weak<ui::UISprite>& LeaderIcon() const { return leaderIcon; }
    const Weak<ui::UISprite>& PrizeSprite() const { return prizeSprite; }
    const Weak<ui::UILabel>& UserName() const { return userName; }
    const Weak<ui::UILabel>& LevelLabel() const { return levelLabel; }

    static void Describe(TypeBuilder<StarTournamentLeaderboardItem>& type);

private:
    void SetPosition(int rank);
    void SetName(const StarTournamentEntry& entry, const accounts::CloudUser* user, bool own);
    void SetProtrait(const StarTournamentEntry& entry, const accounts::CloudUser* user, bool own);
    void OnDestroyed() override;

    Weak<map::UserImageWidget> userImage;
    Weak<ui::UILabel> positionNumber;
    Weak<ui::UISprite> portraitFrame;
    Weak<ui::UILabel> userName;
    Weak<ui::UILabel> score;
    Weak<ui::UILabel> levelLabel;
    Weak<ui::UISprite> prizeSprite;
    Weak<ui::UILabel> prizeLabel;
    Weak<ui::UISprite> leaderIcon;
    Weak<ui::UISprite> background;
    std::vector<std::string> portraitFrameNames;
    std::vector<std::string> prizeSpriteNames;
    std::vector<std::string> leaderSpriteNames;
    // The player's row and the others.
    Color myNameLabelColor;
    Color myLevelLabelColor;
    Color myBackgroundColor;
    Color nameLabelColor;
    Color levelLabelColor;
    Color backgroundColor;
};

/// The group sorted by stars with the player's row highlighted, and pinned while it is scrolled out of sight. Its
/// parameter is the StarTournamentManager. Closes with 0.
class StarTournamentLeaderboardView : public ui::UIView
{
public:
    const Weak<SceneObject>& PinnedRow() const;
    const Weak<ui::UIListPanel>& ItemList() const { return itemList; }

    /// Scrolls the list to the player's row.
    void OnMyItemClicked();

    static void Describe(TypeBuilder<StarTournamentLeaderboardView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillAppear() override { BuildTable(); }
    void ViewWillDisappear() override;
    void Update() override;
    void CloseClicked() { Close(0); }
    void BuildTable();
    void CellVisibilityChanged(ui::UIElement& cell, bool visible);

    Weak<ui::UIListPanel> itemList;
    Weak<StarTournamentLeaderboardItem> rowTemplate;
    Weak<SceneObject> loadingSpinner;
    Weak<ui::UILabel> timerLabel;
    Weak<ui::UIInstantiator> ownRowInstantiator;
    Weak<ui::UIElement> ownCellElement;
    Vector2 focusPosition{0};
    Vector2 focusSize{0};
    Weak<StarTournamentManager> manager;
    EventToken visibility = EventToken::None;
};

} // namespace fizzmere::events
