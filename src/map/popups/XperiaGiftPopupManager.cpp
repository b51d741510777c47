/*
 * Offers the gift as one popup routine, queued during a popup run if the device qualifies and the
 * stored flag is unset. The flag is written when that routine starts, not when it is queued, so a
 * popup dropped from a run is offered again in a later one.
 */
#include "map/popups/XperiaGiftPopupManager.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "device/partner/XperiaGamesClubManager.h"
#include "foundation/boot/ManagerRepository.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "ui/views/UIViewState.h"

namespace fizzmere::map {

using device::partner::XperiaGamesClubManager;

XperiaGiftPopupManager::XperiaGiftPopupManager(Ref<XperiaGamesClubManager> xperiaGamesClubManager,
                                               Ref<device::partner::IXperiaGiftDataProvider> provider)
    : provider(std::move(provider))
{
    // Only checked, not stored: ShouldShowPopup asks the repository for the manager on each run.
    if (!xperiaGamesClubManager)
        throw Error("XperiaGiftPopupManager needs the XperiaGamesClubManager");
    MapPopupManager::Instance()->RegisterPopupObject(Ref<IMapPopup>(this));
}

bool XperiaGiftPopupManager::PersistedXperiaUserRewarded()
{
    return runtime::VelmoraPlayerPrefs::GetBool(PersistedKey, false);
}

void XperiaGiftPopupManager::SetPersistedXperiaUserRewarded(bool value)
{
    runtime::VelmoraPlayerPrefs::SetBool(PersistedKey, value);
    runtime::VelmoraPlayerPrefs::Save();
}

bool XperiaGiftPopupManager::ShouldShowPopup() const
{
    return foundation::ManagerRepository::Get<XperiaGamesClubManager>()->IsSonyDevice() &&
           !PersistedXperiaUserRewarded();
}

void XperiaGiftPopupManager::TryShowPopup(int, PopupFlow& popupFlow)
{
    if (ShouldShowPopup())
        popupFlow.AddPopup(ShowPopup());
}

Routine XperiaGiftPopupManager::ShowPopup()
{
    SetPersistedXperiaUserRewarded(true);
    provider->GiveRewards();
    // The view comes after the grant, so how or when it closes has no effect on the rewards.
    co_yield provider->ShowGiftView()->WaitForClose();
}

void RegisterPartnerGiftTypes(TypeModule& module)
{
    module.Add<XperiaGiftPopupManager>("XperiaGiftPopupManager");
}

} // namespace fizzmere::map
