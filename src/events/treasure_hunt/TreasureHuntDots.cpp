/*
 * Draws the level dots of the hunt's map and answers taps on its chest. A level dot passes its
 * label and state roots to ShowLevelState whenever it is initialized or updated. The two chest
 * types have nothing to update, and their click handlers both end in the same reward info view.
 */
#include "events/treasure_hunt/TreasureHuntDots.h"

#include "core/types/TypeBuilder.h"
#include "events/treasure_hunt/TreasureHuntRewardInfoView.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::events {

namespace {

// Shared by both chest types, so a change of the view or its parameters is made once.
void ShowRewardInfo()
{
    ui::UIViewManager::Instance()->ShowView<TreasureHuntRewardInfoView>();
}

} // namespace

void TreasureHuntLevelDot::Describe(TypeBuilder<TreasureHuntLevelDot>& type)
{
    type.Name("TreasureHuntLevelDot")
        .Base<TreasureHuntMapDot>()
        .Field("lvlNumber", &TreasureHuntLevelDot::lvlNumber)
        .Field("enabledRoot", &TreasureHuntLevelDot::enabledRoot)
        .Field("disabledRoot", &TreasureHuntLevelDot::disabledRoot)
        .Field("completedRoot", &TreasureHuntLevelDot::completedRoot)
        .Field("objectiveIcon", &TreasureHuntLevelDot::objectiveIcon);
}

void TreasureHuntLevelDot::UpdateUI()
{
    // Initialize runs this too, so the label and the roots must be bound by then.
    ShowLevelState(LevelProxy(), lvlNumber, enabledRoot, disabledRoot, completedRoot);
}

void TreasureHuntChest::Describe(TypeBuilder<TreasureHuntChest>& type)
{
    type.Name("TreasureHuntChest").Base<TreasureHuntMapDot>().Method("OnClick", &TreasureHuntChest::OnClick);
}

void TreasureHuntChest::OnClick()
{
    ShowRewardInfo();
}

void TreasureHuntChestDot::Describe(TypeBuilder<TreasureHuntChestDot>& type)
{
    type.Name("TreasureHuntChestDot").Base<TreasureHuntMapDot>().Method("OnClick", &TreasureHuntChestDot::OnClick);
}

void TreasureHuntChestDot::OnClick()
{
    ShowRewardInfo();
}

} // namespace fizzmere::events
