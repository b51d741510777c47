/*
 * Queues the bank's two map popups, the tutorial and the free opening. When asked, each one locks
 * its weak handle and adds its routine only if the bank's current state is the one it serves. The
 * routine locks the bank again when it starts, as the bank may have gone while the popup waited in
 * the flow.
 */
#include "purchases/piggy_bank/PiggyBankPopups.h"

#include "core/types/TypeRegistry.h"
#include "purchases/piggy_bank/PiggyBankManager.h"

namespace fizzmere::purchases::piggy_bank {

void RegisterPiggyBankPopupTypes(TypeModule& module)
{
    module.Add<PiggyBankTutorialPopup>("PiggyBankTutorialPopup");
    module.Add<PiggyBankFreeOpenPopup>("PiggyBankFreeOpenPopup");
}

void PiggyBankTutorialPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const Ref<PiggyBankManager> bank = manager.Lock();
    if (bank && bank->GetCurrentState() == PiggyBankManager::PiggyBankState::Tutorial)
        popupFlow.AddPopup(ShowTutorialAndDrop());
}

Routine PiggyBankTutorialPopup::ShowTutorialAndDrop()
{
    const Ref<PiggyBankManager> bank = manager.Lock();
    if (!bank)
        co_return;
    co_yield bank->RunPiggyBankTutorialViewController();
    co_yield bank->PanCameraAndDropLevelDotIndicator();
}

void PiggyBankFreeOpenPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const Ref<PiggyBankManager> bank = manager.Lock();
    if (bank && bank->GetCurrentState() == PiggyBankManager::PiggyBankState::FreeOpening)
        popupFlow.AddPopup(OpenDropAndOffer());
}

Routine PiggyBankFreeOpenPopup::OpenDropAndOffer()
{
    const Ref<PiggyBankManager> bank = manager.Lock();
    if (!bank)
        co_return;
    // The order matters: the drop reads the next free level when it starts, and a free claim moves
    // that level on, so the opening has to finish first.
    co_yield bank->RunPiggyBankViewController();
    co_yield bank->PanCameraAndDropLevelDotIndicator();
    co_yield bank->RunPiggyBankOfferViewController();
}

} // namespace fizzmere::purchases::piggy_bank
