#pragma once

#include "core/Any.h"
#include "core/math/Vector.h"
#include "core/routine/Routine.h"
#include "engine/scene/Component.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::meta {

/// The map's trophy button, whose badge counts the achievements waiting to be claimed.
// TODO(map-buttons): derive from SideMapButton, and let the side buttons area place it and tick it.
class AchievementsMapButton : public Component
{
public:
    enum class AreaSide
    {
        Left = -1,
        Right = 1,
    };

    AreaSide Side() const { return AreaSide::Left; }
    bool VisibilityChecker(const Any&) const { return true; }
    Vector2 Size() const { return {}; }
    Any Data() const { return {}; }

    void UpdateOncePerSecond();

    static void Describe(TypeBuilder<AchievementsMapButton>& type);

private:
    void OnStarted() override;
    void OnDestroyed() override;
    void Clicked();
    Routine Tick();

    Weak<SceneObject> badge;
    Weak<ui::UILabel> badgeNumber;

    Ref<Fiber> fiber;
};

} // namespace fizzmere::meta
