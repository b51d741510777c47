#pragma once

#include "device/partner/XperiaGiftDataProvider.h"
#include "map/popups/MapPopupManager.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::device::partner {
class XperiaGamesClubManager;
}

namespace fizzmere::map {

/// A one-time gift for partner phones, given on the map. The gift counts as given before it is granted, so an
/// interrupted view never gives it twice.
class XperiaGiftPopupManager : public IMapPopup
{
public:
    static constexpr std::string_view PersistedKey = "XperiaUserRewarded";

    /// Registers itself with the map's popups. The club manager must be given, and found in the repository.
    XperiaGiftPopupManager(Ref<device::partner::XperiaGamesClubManager> xperiaGamesClubManager,
                           Ref<device::partner::IXperiaGiftDataProvider> provider);

    void TryShowPopup(int unlockedLevelIndex, PopupFlow& popupFlow) override;
    Routine ShowPopup();

    static bool PersistedXperiaUserRewarded();
    static void SetPersistedXperiaUserRewarded(bool value);

private:
    bool ShouldShowPopup() const;

    Ref<device::partner::IXperiaGiftDataProvider> provider;
};

/// Into the partner club's package, after its club manager.
void RegisterPartnerGiftTypes(TypeModule& module);

} // namespace fizzmere::map
