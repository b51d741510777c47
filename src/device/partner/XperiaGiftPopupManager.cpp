/*
 * Offers a gift through the map's popup flow on a Sony phone for as long as the stored flag does
 * not say it was given. The constructor registers the object with the map's popup manager, whose
 * flow then comes in through TryShowPopup. That method checks phone and flag and adds the
 * ShowPopup routine.
 */
#include "device/partner/XperiaGiftPopupManager.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "device/partner/XperiaGamesClubManager.h"
#include "foundation/boot/ManagerRepository.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "ui/views/UIViewState.h"

namespace fizzmere::device::partner {

XperiaGiftPopupManager::XperiaGiftPopupManager(Ref<XperiaGamesClubManager> xperiaGamesClubManager,
                                               Ref<IXperiaGiftDataProvider> provider)
    : provider(std::move(provider))
{
    // The club manager passed in is only checked, not kept: ShouldShowPopup fetches it from the
    // repository on each call.
    if (!xperiaGamesClubManager)
        throw Error("XperiaGiftPopupManager needs the XperiaGamesClubManager");
    map::MapPopupManager::Instance()->RegisterPopupObject(Ref<map::IMapPopup>(this));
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

void XperiaGiftPopupManager::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    if (ShouldShowPopup())
        popupFlow.AddPopup(ShowPopup());
}

Routine XperiaGiftPopupManager::ShowPopup()
{
    // Were the grant first, an interruption right after it would leave the flag unset, and a later
    // TryShowPopup would offer the gift again.
    SetPersistedXperiaUserRewarded(true);
    provider->GiveRewards();
    co_yield provider->ShowGiftView()->WaitForClose();
}

void RegisterPartnerTypes(TypeModule& module)
{
    module.Add<XperiaGamesClubManager>("XperiaGamesClubManager");
    module.Add<XperiaGiftPopupManager>("XperiaGiftPopupManager");
}

} // namespace fizzmere::device::partner
