#pragma once

#include "device/partner/XperiaGiftDataProvider.h"
#include "map/popups/MapPopupManager.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::device::partner {

class XperiaGamesClubManager;

/// A one-time gift for partner phones, given on the map. The gift counts as given before it is granted, so an
/// interrupted view never gives it twice.
class XperiaGiftPopupManager : public map::IMapPopup
{
public:
    static constexpr std::string_view PersistedKey = "XperiaUserRewarded";

    /// Registers itself with the map's popups. The club manager must be given, and found in the repository.
    XperiaGiftPopupManager(Ref<XperiaGamesClubManager> xperiaGamesClubManager, Ref<IXperiaGiftDataProvider> provider);

    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;
    Routine ShowPopup();

    static bool PersistedXperiaUserRewarded();
    static void SetPersistedXperiaUserRewarded(bool value);

private:
    bool ShouldShowPopup() const;

    Ref<IXperiaGiftDataProvider> provider;
};

void RegisterPartnerTypes(TypeModule& module);

} // namespace fizzmere::device::partner
