#pragma once

#include "map/side_buttons/SideMapButton.h"

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::meta {

/// The map's trophy button, whose badge counts the achievements waiting to be claimed.
class AchievementsMapButton : public map::SideMapButton
{
public:
    static void Describe(TypeBuilder<AchievementsMapButton>& type);

private:
    void Setup() override;
    void UpdateOncePerSecond() override;
    void ShowAchievements();

    Weak<SceneObject> badge;
    Weak<ui::UILabel> badgeNumber;
};

} // namespace fizzmere::meta
