#pragma once

#include "core/math/Vector.h"
#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "engine/scene/Component.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::map {

/// The base of a feature's button in a column of the map's side buttons area. It needs a UIButton on its object or
/// below it, whose clicks it passes on as Clicked.
class SideMapButton : public Component
{
public:
    /// The values are signs in the area's layout.
    enum class AreaSide
    {
        Left = -1,
        Right = 1,
    };

    Event<> Clicked;

    virtual AreaSide Side() const { return side; }

    /// Whether the button should be in its column now; the area asks once a second.
    virtual bool VisibilityChecker(const Ref<Object>& /*data*/) const { return true; }

    /// The height it takes in its column; the width sets how far it slides.
    virtual Vector2 Size() const { return {}; }
    virtual Ref<Object> Data() const { return nullptr; }
    virtual bool ShouldDestroy() const { return false; }
    virtual void OnButtonShown() {}
    virtual void OnButtonHidden() {}

    static void Describe(TypeBuilder<SideMapButton>& type);

protected:
    virtual void Setup() {}

    /// When the button goes.
    virtual void TearDown() {}
    virtual void UpdateOncePerSecond() {}

    void OnStarted() override;
    void OnDestroyed() override;

private:
    Routine UpdateLoop();

    AreaSide side = AreaSide::Left;
    Ref<Fiber> fiber;
};

} // namespace fizzmere::map
