/*
 * Shows one completed achievement as a banner that closes itself. ViewLoad fills in the texts,
 * starts the particles and runs two routines side by side on one fiber: CloseWhenShown times the
 * particles and the closing, while BlinkTitle pulses the title. Both take their length from
 * SecondsShown. Unloading or destroying the view terminates that fiber, so neither routine goes on
 * touching the labels.
 */
#include "meta/achievements/AchievementsNotificationView.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "meta/achievements/AchievementAsset.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"

#include <cmath>

namespace fizzmere::meta {

namespace {

constexpr float NotificationDepth = 30;
constexpr float SecondsBeforeParticlesStop = 2.5f;
constexpr float SecondsAfterParticlesStop = 1;
constexpr const char* TitleKey = "Achievement Unlocked";

} // namespace

void AchievementsNotificationView::Describe(TypeBuilder<AchievementsNotificationView>& type)
{
    type.Name("AchievementsNotificationView")
        .Base<UIView>()
        .Field("title", &AchievementsNotificationView::title)
        .Field("subtitle", &AchievementsNotificationView::subtitle)
        .Field("particles", &AchievementsNotificationView::particles)
        .Field("curve", &AchievementsNotificationView::curve)
        .Field("slideIn", &AchievementsNotificationView::slideIn)
        .Field("icon", &AchievementsNotificationView::icon);
}

// Measures the parent of slideIn rather than slideIn itself, so the result does not depend on
// where slideIn stands at the time. The element's size is multiplied by the world scale to match
// the world position used as the centre.
Rect AchievementsNotificationView::BannerArea() const
{
    const SceneObject& banner = *slideIn->Parent();
    return Rect::FromCenter(Vector2(banner.Position()),
                            banner.GetComponent<ui::UIElement>()->Size() * Vector2(banner.WorldScale()));
}

// Has to use the same title key and the same FormattedTitle as ViewLoad. If one of the two changes
// its text alone, the glyphs drawn ahead are no longer those the banner shows.
void AchievementsNotificationView::DrawTextAhead(const std::vector<Ref<AchievementAsset>>& upcoming)
{
    title->DrawAheadOf(L::Get(TitleKey));
    for (const Ref<AchievementAsset>& achievement : upcoming)
        subtitle->DrawAheadOf(achievement->FormattedTitle());
}

void AchievementsNotificationView::ViewLoad(const ui::ViewParameters&)
{
    // The caller must pass the achievement as the first view parameter, as a
    // Ref<AchievementAsset>.
    const auto achievement = Parameter(0).Get<Ref<AchievementAsset>>();
    title->SetText(L::Get(TitleKey));
    subtitle->SetText(achievement->FormattedTitle());
    particles->Play();

    // The fiber is made at the first load and kept for later loads of the same view.
    if (!animFiber)
        animFiber = New<Fiber>();
    animFiber->Start(FiberHelper::RunParallel(CloseWhenShown(), BlinkTitle()));
}

void AchievementsNotificationView::ViewWillAppear()
{
    ViewCamera()->depth = NotificationDepth;
}

void AchievementsNotificationView::ViewUnload()
{
    // The fiber is null if the view was never loaded, which OnDestroyed can meet too, since it
    // comes through here.
    if (animFiber)
        animFiber->Terminate();
}

void AchievementsNotificationView::OnDestroyed()
{
    ViewUnload();
}

Routine AchievementsNotificationView::CloseWhenShown()
{
    // The entrance gets what the other two waits leave: 4 - 2.5 - 1 = 0.5 seconds. The three steps
    // thus add up to SecondsShown, and a longer particle time shortens the entrance instead of
    // delaying the close.
    const float entrance = SecondsShown - SecondsBeforeParticlesStop - SecondsAfterParticlesStop;
    co_yield FiberAnimation::Animate(entrance, curve, [](float) {});
    co_yield FiberHelper::Wait(SecondsBeforeParticlesStop);
    particles->Stop();
    // The view stays open for this second after the emitter is told to stop, before Close ends it.
    co_yield FiberHelper::Wait(SecondsAfterParticlesStop);
    Close(0);
}

Routine AchievementsNotificationView::BlinkTitle()
{
    for (float shown = 0; shown < SecondsShown; shown += Time::DeltaTime())
    {
        // Scaling the sine by 0.5 and adding 0.5 moves its range from -1..1 to 0..1, which is a
        // valid alpha.
        title->SetAlpha(std::sin(Time::TimeSinceSceneLoad() * 10) * 0.5f + 0.5f);
        co_yield NextFrame;
    }
    // The sine can stop at any value, so the title is made opaque again at the end.
    title->SetAlpha(1);
}

} // namespace fizzmere::meta
