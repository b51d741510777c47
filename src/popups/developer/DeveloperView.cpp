/*
 * Carries out the buttons of a test view, which act straight on the game's managers or on the
 * scene. The inventory and the managers are fetched anew at each press, so the view keeps no state
 * of its own. Describe makes the button methods known by name.
 */
#include "popups/developer/DeveloperView.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/Scene.h"
#include "foundation/boot/ManagerRepository.h"
#include "level/data/GateManager.h"
#include "map/MainMapButtonsView.h"
#include "map/avatars/MapAvatar.h"
#include "meta/lives/ILivesManager.h"
#include "player_state/inventory/InventoryItemMetaData.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/settings/IUserSettings.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::popups {

using foundation::ManagerRepository;
using player_state::InventoryManager;

namespace {

// A string view does not turn into a std::string by itself, hence the explicit conversion at each
// call.
constexpr std::string_view CheatTag = "cheat";

} // namespace

void DeveloperView::Describe(TypeBuilder<DeveloperView>& type)
{
    type.Name("DeveloperView")
        .Base<UIView>()
        .Method("ButtonCloseClicked", &DeveloperView::ButtonCloseClicked)
        .Method("UseOneLifeClicked", &DeveloperView::UseOneLifeClicked)
        .Method("AddCoinsClicked", &DeveloperView::AddCoinsClicked)
        .Method("AddFortuneWaferClicked", &DeveloperView::AddFortuneWaferClicked)
        .Method("AddBoostersClicked", &DeveloperView::AddBoostersClicked)
        .Method("ResetGateTimer", &DeveloperView::ResetGateTimer)
        .Method("HideButtonLayer", &DeveloperView::HideButtonLayer)
        .Method("ShowAllLevels", &DeveloperView::ShowAllLevels);
}

void DeveloperView::UseOneLifeClicked()
{
    const auto inventory = InventoryManager::Instance();
    // With a regeneration maximum of 5, a player without lives is set to 10, and one with 3 goes
    // down to 2.
    if (inventory->Lives() < 1)
        inventory->SetAmount(player_state::InventoryItem::Life,
                             2 * ManagerRepository::Get<meta::ILivesManager>()->LifeRegenerationMaxCount(),
                             std::string(CheatTag));
    else
        inventory->Consume(player_state::InventoryItem::Life, 1, std::string(CheatTag));
    // Of the buttons that change the inventory, only this one also asks for a sync.
    ManagerRepository::Get<player_state::IUserSettings>()->SyncUserSettings();
}

void DeveloperView::AddCoinsClicked()
{
    InventoryManager::Instance()->AddCoins(100, std::string(CheatTag));
}

void DeveloperView::AddFortuneWaferClicked()
{
    InventoryManager::Instance()->Add("BonusDrop", 15, std::string(CheatTag), {}, {});
}

void DeveloperView::AddBoostersClicked()
{
    const auto inventory = InventoryManager::Instance();
    // The list comes from the inventory's metadata, so a newly defined booster is included without
    // a change here; each listed booster gets 5.
    for (const Ref<player_state::BoosterMetaData>& booster :
         inventory->GetAllMetaDataOf<player_state::BoosterMetaData>())
        inventory->Add(booster->Id(), 5, std::string(CheatTag), {}, {});
}

void DeveloperView::ResetGateTimer()
{
    ManagerRepository::Get<level::IGateManager>()->Developer_SetTimerNow();
}

void DeveloperView::HideButtonLayer()
{
    // The buttons and the avatar are looked up and tested separately, as either may be absent: a
    // missing button view does not keep the avatar from being hidden. Nothing in this class brings
    // them back.
    if (const Weak<map::MainMapButtonsView> buttons =
            ui::UIViewManager::Instance()->FindView<map::MainMapButtonsView>())
        buttons->Close(0);
    if (const Weak<map::MapAvatar> avatar = Scene::FindComponent<map::MapAvatar>())
        avatar->Owner()->SetActive(false);
}

} // namespace fizzmere::popups
