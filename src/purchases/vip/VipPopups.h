#pragma once

#include "map/popups/MapPopupManager.h"

namespace fizzmere::level {
class IMainProgression;
}

namespace fizzmere::purchases {

class VipManager;

/// Announces the programme once the player unlocks the level that it needs.
class VipUnlockedPopup : public map::IMapPopup
{
public:
    VipUnlockedPopup(Weak<VipManager> manager, Ref<level::IMainProgression> progression)
        : manager(std::move(manager)), progression(std::move(progression))
    {}

    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Weak<VipManager> manager;
    Ref<level::IMainProgression> progression;
};

/// Offers the programme at level 70 and every 50 levels after it, to VIP players too.
class VipReminderPopup : public map::IMapPopup
{
public:
    explicit VipReminderPopup(Weak<VipManager> manager, Ref<level::IMainProgression> progression)
        : manager(std::move(manager)), progression(std::move(progression))
    {}

    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

    /// Levels 70, 120, 170 and so on.
    static bool AppliesAt(int humanNumber);

    static constexpr int FirstReminderLevel = 70;
    static constexpr int ReminderInterval = 50;

private:
    Weak<VipManager> manager;
    Ref<level::IMainProgression> progression;
};

void RegisterVipPopupTypes(TypeModule& module);

} // namespace fizzmere::purchases
