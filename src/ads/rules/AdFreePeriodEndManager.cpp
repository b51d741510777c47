/*
 * Joins the map popups on construction and does nothing when its turn comes.
 */
#include "ads/rules/AdFreePeriodEndManager.h"

namespace fizzmere::ads {

AdFreePeriodEndManager::AdFreePeriodEndManager()
{
    map::MapPopupManager::Instance()->RegisterPopupObject(this);
}

void AdFreePeriodEndManager::TryShowPopup(int, map::PopupFlow&) {}

} // namespace fizzmere::ads
