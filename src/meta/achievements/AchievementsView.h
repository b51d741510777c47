#pragma once

#include "ui/views/UIView.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::ui {
class UIListPanel;
}

namespace fizzmere::meta {

class AchievementAsset;
class AchievementItem;
class BonusDropUI;

/// The list of all achievements: those to claim first, then the open ones, nearest first, then the claimed ones.
class AchievementsView : public ui::UIView
{
public:
    /// In the order of the rows.
    static std::vector<Ref<AchievementAsset>> SortedForDisplay();

    static void Describe(TypeBuilder<AchievementsView>& type);

private:
    void ViewLoad(const ui::ViewParameters& showParameters) override;
    void ViewWillAppear() override;
    void ViewWillDisappear() override;
    void ViewDidDisappear() override;
    void OnDestroyed() override;
    void LateUpdate() override;

    void UpdateTable();
    void ButtonExitClicked() { Close(0); }
    void ClaimClicked(AchievementItem& row);
    Routine ClaimReward(Weak<AchievementItem> row);

    Weak<AchievementItem> itemTemplate;
    Weak<ui::UIListPanel> itemList;
    Weak<BonusDropUI> bonusDropUI;
    std::vector<Weak<AchievementItem>> rows;

    Ref<Fiber> animCoinsFiber;
    Ref<Fiber> claimFiber;
};

} // namespace fizzmere::meta
