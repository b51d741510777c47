/*
 * Plays the two animations around a reserve of moves, one when it is granted and one when it is
 * spent, and hands the moves to the session at the end of the second. Initialize has to come
 * first, since it supplies the HUD, the session and the callback. AnimateInLifeSaverMoves stores
 * the count and flies the panel to a point on the score bar; AnimateConsumeLifeSaverMoves flies it
 * to the centre and back, then adds the stored count. Both share Fly for the curved path, and both
 * carry on without the flight when a scene object is missing.
 */
#include "level/game_screen/HotStreakLifeSaverUI.h"

#include "board/session/LevelSession.h"
#include "board_view/effects/EffectNames.h"
#include "board_view/effects/EffectPool.h"
#include "content/localization/L.h"
#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/game_screen/GameViewUI.h"
#include "level/game_screen/ScoreBar.h"
#include "liveops/hot_streak/HotStreakLifeSaver.h"
#include "ui/widgets/UIInstantiator.h"

#include <numbers>

namespace fizzmere::level {

namespace {

constexpr float MessageDuration = 1.75f;
constexpr float PauseInTheMiddle = 1.45f;

using liveops::hot_streak::HotStreakDatabase;
using liveops::hot_streak::HotStreakLifeSaverMovesPanel;

// Dereferences the instance unchecked, so the database has to exist before a layout update or an
// animation asks for a curve.
const HotStreakDatabase& Database()
{
    return *HotStreakDatabase::Instance();
}

} // namespace

// Binds the scene references by name. The session, the HUD, the callback and the count are left
// out because Initialize and the animations set them. The tangent value is bound too, but
// UpdatedBoardLayout overwrites it.
void HotStreakLifeSaverUI::RegisterTypes(TypeModule& module)
{
    module.Add<HotStreakLifeSaverUI>("HotStreakLifeSaverUI")
        .Base<Component>()
        .Field("hotStreakLifeSaverMovesPanel", &HotStreakLifeSaverUI::hotStreakLifeSaverMovesPanel)
        .Field("hotStreakLifeSaverStartPoint", &HotStreakLifeSaverUI::hotStreakLifeSaverStartPoint)
        .Field("hotStreakLifeSaverCenterPoint", &HotStreakLifeSaverUI::hotStreakLifeSaverCenterPoint)
        .Field("hotStreakLifeSaverMovementTangentValue", &HotStreakLifeSaverUI::hotStreakLifeSaverMovementTangentValue);
}

void HotStreakLifeSaverUI::Initialize(Weak<GameViewUI> hud, Ref<board::LevelSession> levelSession,
                                      std::function<void()> consumed)
{
    ui = std::move(hud);
    session = std::move(levelSession);
    onConsumedLifeSaverMoves = std::move(consumed);
}

// Null when the instantiator is missing, so callers test the result before they touch the panel.
Weak<HotStreakLifeSaverMovesPanel> HotStreakLifeSaverUI::Panel() const
{
    return hotStreakLifeSaverMovesPanel ? hotStreakLifeSaverMovesPanel->GetInstance<HotStreakLifeSaverMovesPanel>()
                                        : nullptr;
}

// Asks the HUD for its current score bar at each call instead of keeping the point, so a change of
// bar is picked up. The result is null when the HUD, the bar or the point is missing.
Weak<SceneObject> HotStreakLifeSaverUI::LifeSaverPoint() const
{
    const Ref<GameViewUI> hud = ui.Lock();
    const Weak<ScoreBar> bar = hud ? hud->CurrentScoreBar() : nullptr;
    return bar ? bar->LifeSaveMovesPoint() : nullptr;
}

void HotStreakLifeSaverUI::ShowMovesPanel(bool shown) const
{
    if (const auto panel = Panel())
        panel->Owner()->SetActive(shown);
}

void HotStreakLifeSaverUI::UpdatedBoardLayout(bool isLandscape)
{
    const auto panel = Panel();
    const auto point = LifeSaverPoint();
    // A hidden panel is not moved, but the tangent value below is updated regardless, so the next
    // flight bulges by the right amount for the orientation.
    if (panel && point && hotStreakLifeSaverMovesPanel->Owner()->IsActiveInHierarchy())
    {
        panel->Owner()->SetPosition(point->Position());
        panel->Owner()->SetLocalScale(point->LocalScale());
    }
    hotStreakLifeSaverMovementTangentValue = isLandscape ? Database().hotStreakLifeSaverMovementTangentValueLandscape
                                                         : Database().hotStreakLifeSaverMovementTangentValuePortrait;
}

Routine HotStreakLifeSaverUI::Fly(std::function<Vector3()> start, std::function<Vector3()> delta) const
{
    const Weak<SceneObject> panel = Panel() ? Panel()->Owner() : nullptr;
    // Read once as the flight begins: a layout change in mid-flight alters the bulge of the next
    // flight, not of this one.
    const float bulge = hotStreakLifeSaverMovementTangentValue;
    co_yield FiberAnimation::Animate(0, Database().hotStreakLifeSaverMoveCurve, [=](float p) {
        if (!panel)
            return;
        const Vector3 d = delta();
        // The direction of travel turned a quarter to the left, with the same length, so the bulge
        // grows with the distance. With d = (4, 0) and a bulge of 0.5, the tangent is (0, 4), and
        // at p = 0.5 the panel is at start + (2, 0) + (0, 2). The sine is zero at p = 0 and p = 1,
        // so the ends of the path are not shifted.
        const Vector3 tangent(-d.y, d.x, 0);
        panel->SetPosition(start() + d * p + tangent * (std::sin(p * std::numbers::pi_v<float>) * bulge));
    });
}

Routine HotStreakLifeSaverUI::AnimateInLifeSaverMoves(int moves)
{
    // Stored before the first wait and before the checks below, so the reserve counts even when
    // there is no panel to show it.
    lifeSaverMoves = moves;
    SpawnMessage();
    co_yield FiberHelper::Wait(MessageDuration);

    // Looked up after the message has had its time, so the flight uses the panel and the score bar
    // of that moment.
    const auto panel = Panel();
    const auto point = LifeSaverPoint();
    if (!panel || !point || !hotStreakLifeSaverStartPoint)
        co_return;
    panel->Init(moves);
    panel->SetShimmerAlpha(1);
    panel->Owner()->SetPosition(hotStreakLifeSaverStartPoint->Position());
    const Vector3 pointScale = point->LocalScale();
    co_yield FiberAnimation::ScaleTransform(panel->Owner(), Vector3(0), Vector3(1),
                                            Database().hotStreakLifeSaverEnterScaleCurve, 0);

    const Weak<SceneObject> from = hotStreakLifeSaverStartPoint;
    // Measured once, after the panel has grown at the start point. Fly adds it to the start
    // point's position at each step, so if that point moves, the path moves with it.
    const Vector3 delta = point->Position() - from->Position();
    co_yield FiberHelper::RunParallel(
        FiberAnimation::ScaleTransform(panel->Owner(), Vector3(1), pointScale, Database().hotStreakLifeSaverScaleCurve,
                                       0),
        Fly([from] { return from ? from->Position() : Vector3(0); }, [delta] { return delta; }),
        FiberAnimation::Animate(0, Database().hotStreakLifeSaverFadeShimmerCurve, [panel](float p) {
            if (panel)
                panel->SetShimmerAlpha(1 - p);
        }));
    // Settles the shimmer at zero whatever the last value of the fade curve was.
    if (panel)
        panel->SetShimmerAlpha(0);
}

Routine HotStreakLifeSaverUI::AnimateConsumeLifeSaverMoves()
{
    const auto panel = Panel();
    const auto point = LifeSaverPoint();
    SpawnMessage();
    if (panel && point && hotStreakLifeSaverCenterPoint)
    {
        // Position and scale are copied before the flights, so both legs use the same two ends
        // even if the layout changes between them.
        const Vector3 onBar = point->Position();
        const Vector3 centre = hotStreakLifeSaverCenterPoint->Position();
        const Vector3 barScale = point->LocalScale();
        co_yield FiberHelper::RunParallel(
            FiberAnimation::ScaleTransform(panel->Owner(), barScale, Vector3(1),
                                           Database().hotStreakLifeSaverScaleCurve, 0),
            Fly([onBar] { return onBar; }, [=] { return centre - onBar; }),
            FiberAnimation::Animate(0, Database().hotStreakLifeSaverFadeShimmerCurve, [panel](float p) {
                if (panel)
                    panel->SetShimmerAlpha(p);
            }));
        if (panel)
            panel->SetShimmerAlpha(1);
        co_yield FiberHelper::Wait(PauseInTheMiddle);
        co_yield FiberHelper::RunParallel(
            FiberAnimation::ScaleTransform(panel->Owner(), Vector3(1), Vector3(0),
                                           Database().hotStreakLifeSaverScaleCurve, 0),
            Fly([centre] { return centre; }, [=] { return onBar - centre; }),
            FiberAnimation::Animate(0, Database().hotStreakLifeSaverFadeShimmerCurve, [panel](float p) {
                if (panel)
                    panel->SetShimmerAlpha(1 - p);
            }));
        if (panel)
            panel->SetShimmerAlpha(0);
    }
    else
    {
        // Without the flight the message still gets its pause before play goes on.
        co_yield FiberHelper::Wait(PauseInTheMiddle);
    }

    // The moves go in before the state turns to Playing, so play resumes with moves in hand. The
    // reserve is zeroed before the callback, which therefore reads LifeSaverMoves() as 0.
    session->AddExtraMoves(lifeSaverMoves);
    lifeSaverMoves = 0;
    session->SetState(board::LevelSession::SessionState::Playing);
    if (onConsumedLifeSaverMoves)
        onConsumedLifeSaverMoves();
    ShowMovesPanel(false);
}

// Shared by the granting and the spending of the reserve, which show the same text.
void HotStreakLifeSaverUI::SpawnMessage() const
{
    board_view::EffectPool::Instance()->SpawnEffect(board_view::EffectNames::GameMessage, Vector3(0), Owner()->Layer(),
                                                    {L::Get("Extra moves")});
}

} // namespace fizzmere::level
