/*
 * Drives the moves counter and the score bar from the session. A change of moves rewrites the
 * labels at once, while Step lets the shown score catch up with the real one and lights the stars
 * as it passes their thresholds. The low-moves pulse and the final count-down share one manually
 * stepped fiber, so starting one replaces the other. Initialize has to run before the other
 * updates, since it supplies the session, the thresholds and that fiber.
 */
#include "level/game_screen/ScoreBar.h"

#include "board/session/LevelSession.h"
#include "board_view/effects/EffectNames.h"
#include "board_view/effects/EffectPool.h"
#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/modifiers/UIFillModifier.h"
#include "ui/widgets/sprites/UISprite.h"

#include <algorithm>

namespace fizzmere::level {

using namespace board_view;

namespace {

constexpr int LowMoves = 4;
constexpr float ScoreCatchUpPerSecond = 10;

} // namespace

void ScoreBar::Star::SetEnabled(bool value)
{
    // The exchange lets just a real change through, so a star that stays lit does not spawn its
    // effect again each frame.
    if (std::exchange(enabled, value) == value)
        return;
    if (value)
        EffectPool::Instance()->SpawnEffect(EffectNames::CollectEffect, pivot->Position(), pivot->Layer());
    star->SetActive(value);
}

void ScoreBar::Describe(TypeBuilder<ScoreBar>& type)
{
    type.Name("ScoreBar")
        .Base<Component>()
        .Field("movesLabels", &ScoreBar::movesLabels)
        .Field("movesPivot", &ScoreBar::movesPivot)
        .Field("lowOnMovesScaleCurve", &ScoreBar::lowOnMovesScaleCurve)
        .Field("lowOnMovesAlphaCurve", &ScoreBar::lowOnMovesAlphaCurve)
        .Field("scoreLabel", &ScoreBar::scoreLabel)
        .Field("scoreBarReference", &ScoreBar::scoreBarReference)
        .Field("stars", &ScoreBar::stars)
        .Field("scoreBarFill", &ScoreBar::scoreBarFill)
        .Field("lifeSaverMovesPoint", &ScoreBar::lifeSaverMovesPoint)
        .Field("normalSpriteName", &ScoreBar::normalSpriteName)
        .Field("hardSpriteName", &ScoreBar::hardSpriteName);
}

void ScoreBar::Initialize(Ref<board::LevelSession> levelSession)
{
    session = std::move(levelSession);
    starThresholds = session->Level().StarThresholds();
    session->MovesChanged.Subscribe(this, [this](auto&&) { UpdateMovesLabel(); });
    movesCounterLogic = New<Fiber>(FiberBucket::Manual);
    // No score rounds to -1 at the start, so the first update writes the label even for a score of
    // 0.
    prevScoreValue = -1;
    // A count of moves that shows a digit for the first time would otherwise draw it, and its outline, in the frame
    // of the move.
    for (const Weak<ui::UILabel>& label : movesLabels)
        label->DrawAhead(u"0123456789");

    for (const Star& marker : stars)
    {
        // Set directly on the object: a star's flag starts as false, so SetEnabled(false) would
        // return early and leave the object as it is in the scene.
        marker.star->SetActive(false);
        marker.sprite->SetSpriteName(session->Level().IsHard() ? hardSpriteName : normalSpriteName);
    }
}

void ScoreBar::Release()
{
    // Without a session there was no Initialize, and so no subscription or fiber to undo.
    if (!session)
        return;
    session->MovesChanged.UnsubscribeAll(this);
    movesCounterLogic->Terminate();
    for (const Weak<ui::UILabel>& label : movesLabels)
        if (label && label->GetFont())
            label->GetFont()->ForgetDrawnAhead();
}

void ScoreBar::Step()
{
    movesCounterLogic->Step();
    UpdateScoreUI();
}

void ScoreBar::UpdateUI()
{
    UpdateMovesLabel();
    UpdateScoreBarMarkers();
    UpdateScoreUI();
}

void ScoreBar::StartDepleteMovesAnimation(float duration)
{
    // The count is captured at the start. From 12 moves, t = 0.5 shows 6 and t = 1 shows 0; the
    // clamp keeps the number within that range. A change of the session's moves ends the
    // count-down, since UpdateMovesLabel takes the fiber over.
    const auto countDown = [this, moves = static_cast<float>(session->MovesLeft())](float t) {
        ShowMoves(RoundToInt(moves * (1 - std::clamp(t, 0.0f, 1.0f))));
    };
    movesCounterLogic->Start(FiberAnimation::Animate(duration, countDown));
}

Vector3 ScoreBar::MovesLocation() const
{
    return At(movesLabels, 0)->Owner()->Position();
}

std::vector<Weak<SceneObject>> ScoreBar::GetMovesPositions() const
{
    return {At(movesLabels, 0)->Owner()};
}

void ScoreBar::UpdateMovesLabel()
{
    ShowMoves(session->MovesLeft());
    // Each change at 4 moves or fewer starts the pulse afresh. Above that it is terminated, and
    // its exit handler puts size and alpha back to normal.
    if (session->MovesLeft() <= LowMoves)
        movesCounterLogic->Start(LowOnMoves());
    else
        movesCounterLogic->Terminate();
}

void ScoreBar::UpdateScoreBarMarkers()
{
    const float width = scoreBarReference->Size().x;
    for (int i = 0; i < std::ssize(stars); ++i)
    {
        const float share = std::clamp(ShareOfBar(static_cast<float>(At(starThresholds, i))), 0.0f, 1.0f);
        Vector3 position = stars[i].pivot->LocalPosition();
        // Positions count from the middle of the bar. On a bar 400 wide, a threshold at a quarter
        // of the full score lands at -100, and the third star at 200.
        position.x = width * (share - 0.5f);
        stars[i].pivot->SetLocalPosition(position);
    }
}

void ScoreBar::UpdateScoreUI()
{
    // Covers a share of the remaining gap per frame: with 0.02 s it is a fifth, so a score going
    // from 0 to 1000 shows 200, then 360. From 0.1 s on, the clamp closes the gap in one go
    // without overshooting.
    const float catchUp = std::clamp(Time::DeltaTime() * ScoreCatchUpPerSecond, 0.0f, 1.0f);
    scoreValue += (static_cast<float>(session->Points()) - scoreValue) * catchUp;

    const int shown = RoundToInt(scoreValue);
    if (std::exchange(prevScoreValue, shown) != shown)
        scoreLabel->SetText(std::to_string(shown));
    scoreBarFill->SetFillAmount(ShareOfBar(scoreValue));
    // Stars go by the number on display, not by the session's points, so they light up as the bar
    // reaches them.
    for (int i = 0; i < std::ssize(stars); ++i)
        stars[i].SetEnabled(shown >= At(starThresholds, i));
}

/// Without thresholds, any score fills the bar.
float ScoreBar::ShareOfBar(float points) const
{
    // The third star's threshold is the full bar. The result is not limited here: 12000 points of
    // 10000 give 1.2.
    const int fullScore = At(starThresholds, 2);
    return fullScore > 0 ? points / static_cast<float>(fullScore) : 1;
}

void ScoreBar::ShowMoves(int moves) const
{
    for (const Weak<ui::UILabel>& label : movesLabels)
        label->SetText(std::to_string(moves));
}

void ScoreBar::SetMovesAlpha(float alpha) const
{
    for (const Weak<ui::UILabel>& label : movesLabels)
        label->SetAlpha(alpha);
}

Routine ScoreBar::LowOnMoves()
{
    // Comes before the animation, so a pulse that is cut short still leaves the labels at full
    // size and alpha.
    co_yield Fiber::OnExit{[this] {
        movesPivot->SetLocalScale(Vector3(1));
        SetMovesAlpha(1);
    }};
    co_yield FiberHelper::RunParallel(
        FiberAnimation::ScaleTransform(movesPivot, Vector3(0), Vector3(1), lowOnMovesScaleCurve, 0),
        FiberAnimation::Animate(0, lowOnMovesAlphaCurve, [this](float alpha) { SetMovesAlpha(alpha); }));
}

} // namespace fizzmere::level
