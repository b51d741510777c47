#pragma once

#include "core/math/Rect.h"
#include "engine/animation/AnimationCurve.h"
#include "ui/views/UIView.h"

namespace fizzmere {
class Fiber;
class ParticleEmitter;
} // namespace fizzmere

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::meta {

class AchievementAsset;

/// "Achievement Unlocked": shown with the achievement for four seconds, above the other views.
class AchievementsNotificationView : public ui::UIView
{
public:
    static constexpr float SecondsShown = 4;

    /// Where the banner stands once it has slid in, in the world.
    Rect BannerArea() const;

    /// Has the font draw the title's glyphs, and those of each given achievement's name under it, as this view,
    /// waiting in its pool, would print them, so that the frame of an achievement in play need not.
    void DrawTextAhead(const std::vector<Ref<AchievementAsset>>& upcoming);

    static void Describe(TypeBuilder<AchievementsNotificationView>& type);

private:
    void ViewLoad(const ui::ViewParameters& showParameters) override;
    void ViewWillAppear() override;
    void ViewUnload() override;
    void OnDestroyed() override;

    Routine CloseWhenShown();
    Routine BlinkTitle();

    Weak<ui::UILabel> title;
    Weak<ui::UILabel> subtitle;
    Weak<ParticleEmitter> particles;
    AnimationCurve curve;
    Weak<SceneObject> slideIn;
    Weak<SceneObject> icon;

    Ref<Fiber> animFiber;
};

} // namespace fizzmere::meta
