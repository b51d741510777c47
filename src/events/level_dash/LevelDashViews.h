#pragma once

#include "core/math/Color.h"
#include "engine/animation/AnimationCurve.h"
#include "events/level_dash/LevelDashData.h"
#include "ui/views/UIView.h"

#include <functional>

namespace fizzmere::accounts {
class IAccount;
}

namespace fizzmere::map {
class IUserImagesUpdater;
class UserImageWidget;
} // namespace fizzmere::map

namespace fizzmere::ui {
class UIInstantiator;
class UILabel;
class UIListPanel;
class UIResourceQuad;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::events {

/// Tells the player that a dash has begun, with its time left. As a reminder its button reads "Continue" and closes
/// with 0; the first time it closes with 1. Dismissing closes with 0.
class LevelDashStartView : public ui::UIView
{
public:
    void Init(bool isReminder, std::function<std::string()> getTimeRemaining, int startLevel);
    bool IsReminder() const { return isReminder; }

    static void Describe(TypeBuilder<LevelDashStartView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void Update() override;
    void BeginClicked() { Close(isReminder ? 0 : 1); }
    void Dismiss() { Close(0); }

    Weak<ui::UILabel> timerLabel;
    Weak<ui::UILabel> descriptionLabel;
    Weak<ui::UIInstantiator> buttonInstantiator;
    bool isReminder = false;
    std::function<std::string()> getTimeRemainingFunc;
};

/// The colours of a row's labels.
struct TextLabelColors
{
    Color myNameLabelColor;
    Color myLevelLabelColor;
    Color nameLabelColor;
    Color levelLabelColor;
};

/// One row of a dash's leaderboard. Its lists are indexed by rank - 1; a rank that a list does not reach shows the
/// row without that picture.
class LevelDashLeaderboardItem : public Component
{
public:
    /// `levelProgression` is the levels completed since the dash began.
    void Init(Ref<accounts::IAccount> account, Ref<map::IUserImagesUpdater> userImagesUpdater, int rank,
              const LevelDashEntry& entry, const std::optional<accounts::CloudUser>& user, bool isMe, int rewardsCount,
              int levelProgression);

    static void Describe(TypeBuilder<LevelDashLeaderboardItem>& type);

private:
    void OnDestroyed() override;
    void SetName(const std::optional<accounts::CloudUser>& user, const LevelDashEntry& entry, bool isMe);
    void SetPortrait(const std::optional<accounts::CloudUser>& user, const LevelDashEntry& entry, bool isMe);

    Weak<ui::UILabel> positionNumber;
    Weak<map::UserImageWidget> userImageWidget;
    Weak<ui::UISprite> portraitFrameSprite;
    Weak<ui::UILabel> userName;
    Weak<ui::UILabel> score;
    std::vector<Color> portraitFramesColors;
    TextLabelColors textLabelColors;
    Weak<ui::UIResourceQuad> prizeTextureQuad;
    Weak<ui::UISprite> leaderIconSprite;
    Weak<ui::UISprite> backgroundSprite;
    std::vector<std::string> leaderSpriteNames;
    std::vector<std::string> backgroundSpriteNames;
    std::vector<std::string> prizeTexturesPathes;
    Ref<accounts::IAccount> account;
    Ref<map::IUserImagesUpdater> userImagesUpdater;
};

/// The group's standings with the time left. It scrolls to the player's row, or moves that row from where it stood
/// last time to where it stands now. Closes with 0.
class LevelDashLeaderboardView : public ui::UIView
{
public:
    using RowFunction = std::function<Weak<SceneObject>(
        const LevelDashEntry& entry, const std::vector<LevelDashEntry>& entries, const Weak<SceneObject>& rowTemplate)>;

    /// `rankFrom` and `rankTo` are list indices from 0; -1 for none.
    void Init(std::function<std::string()> getRemainingTime, std::vector<LevelDashEntry> entries,
              RowFunction instantiateCellItem, std::function<void()> onInfoButtonClicked, int rankFrom, int rankTo);

    const Weak<ui::UIListPanel>& ItemList() const { return itemList; }

    static void Describe(TypeBuilder<LevelDashLeaderboardView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void Update() override;
    void UpdateList(const std::vector<LevelDashEntry>& entries);
    Routine FocusAnimation(int index);
    Routine MoveAnimation(int from, int to);
    void OnInfoButtonClicked();
    void OnCloseClicked() { Close(0); }

    Weak<ui::UIListPanel> itemList;
    Weak<ui::UILabel> timerLabel;
    Weak<SceneObject> rowTemplate;
    AnimationCurve cellScaleCurve;
    AnimationCurve cellTranslationCurve;
    std::function<std::string()> getRemainingTimeFunc;
    RowFunction instantiateCellItemFunc;
    std::function<void()> onInfoButtonClickedCallback;
    int rankFrom = -1;
    int rankTo = -1;
};

/// Says that the dash is over. OK closes with 1, the close button with 0.
class LevelDashEndedView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<LevelDashEndedView>& type);

private:
    void OnOKButtonClicked() { Close(1); }
    void OnCloseButtonClicked() { Close(0); }
};

void RegisterLevelDashViewTypes(TypeModule& module);

} // namespace fizzmere::events
