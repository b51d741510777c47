#pragma once

#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::purchases {

/// The treasure box of the VIP subscriber view, which opens its lid while the rewards fly out.
class VipBox : public Component
{
public:
    /// Closed, with the lid put away.
    void Initialize();

    Routine Open();
    Routine Close();

    static void Describe(TypeBuilder<VipBox>& type);

private:
    static constexpr float LidSeconds = 0.5f;

    Weak<SceneObject> closedPivot;
    Weak<SceneObject> openPivot;
    Weak<SceneObject> lid;
    Weak<SceneObject> lidStart;
    Weak<SceneObject> lidEnd;
    AnimationCurve lidAnimationCurve;
};

} // namespace fizzmere::purchases
