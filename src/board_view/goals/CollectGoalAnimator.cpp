/*
 * Turns each collected piece into a flight: a copy of the piece leaves the board, travels along a
 * curve to its target and updates the goal's counter on landing. Initialize must come before the
 * first Step, since it creates the runner that carries the flights, and AddGoal connects a goal to
 * its icon. The goal's event starts a flight, Fly moves it and Land settles it, with virtual hooks
 * in between for subclasses. The list of flights is the shared state: it tells whether anything is
 * in the air and which piece ends a streak. Release undoes the subscriptions and drops the flights
 * that are left.
 */
#include "board_view/goals/CollectGoalAnimator.h"

#include "board/ecs/World.h"
#include "board/rules/components/CollectGoal.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Identifiable.h"
#include "board/rules/components/Matchable.h"
#include "board_view/goals/CollectGoalCharacter.h"
#include "board_view/goals/CollectGoalIcon.h"
#include "board_view/goals/GoalPiece.h"
#include "board_view/systems/Renderable.h"
#include "board_view/systems/SpreadableVisuals.h"
#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberRunner.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::board_view {

using namespace board;

namespace {

/// A longer pause between two pieces ends a streak.
constexpr float StreakGap = 0.3f;

constexpr float FlightSeconds = 1;
constexpr float SecondsPerPieceInStreak = 0.15f;
constexpr float FlightDepth = -120;

// Reaches the direct children only, and leaves the object's own state alone.
void SetChildrenActive(const SceneObject& object, bool active)
{
    for (const Weak<SceneObject>& child : object.Children())
        child->SetActive(active);
}

} // namespace

// Null until the copy's Renderable has been given its scene object, which is why Fly waits for it.
Weak<SceneObject> CollectGoalAnimator::Flight::Piece() const
{
    const auto* renderable = copy->GetComponent<Renderable>();
    return renderable ? renderable->GetSceneObject() : nullptr;
}

void CollectGoalAnimator::Describe(TypeBuilder<CollectGoalAnimator>& type)
{
    type.Name("CollectGoalAnimator")
        .Base<Component>()
        .Field("flyCurve", &CollectGoalAnimator::flyCurve)
        .Field("downwardAmount", &CollectGoalAnimator::downwardAmount)
        .Field("useCollectGoalIcon", &CollectGoalAnimator::useCollectGoalIcon);
}

void CollectGoalAnimator::Initialize(Weak<CollectGoalCharacter> owningCharacter)
{
    character = std::move(owningCharacter);
    fiberRunner = New<FiberRunner>(FiberBucket::Manual);
    // Called last, so that an override can already use Character().
    Initialized();
}

void CollectGoalAnimator::AddGoal(const Ref<CollectGoal>& goal, Weak<CollectGoalIcon> icon)
{
    icon->UpdateLabel(goal->AmountLeft());
    // Captures the index and not a reference, because a later push_back may move the counters. The
    // size is read before this goal is added: with two counters there, the new one gets index 2.
    goal->GoalCollected.Subscribe(this, [this, index = counters.size()](CollectGoal&, Entity& piece) {
        OnGoalCollected(counters[index], piece);
    });
    counters.push_back({goal, std::move(icon)});
}

void CollectGoalAnimator::Step()
{
    fiberRunner->Step();
    DoStep();
}

void CollectGoalAnimator::Release()
{
    // Taking the runner out makes a second call do nothing, as when OnDestroyed follows an
    // explicit Release. An animator that was never initialized leaves here too.
    if (!std::exchange(fiberRunner, nullptr))
        return;

    for (const Counter& counter : counters)
        counter.goal->GoalCollected.UnsubscribeAll(this);
    for (const Ref<Flight>& flight : std::exchange(flights, {}))
        RemoveCustomIcon(*flight);
    Destroyed();
}

Vector3 CollectGoalAnimator::GetTargetPosition(const Flight& flight)
{
    return flight.counter->Owner()->Position();
}

Vector3 CollectGoalAnimator::ModifyFlyPosition(Vector3 position, float t) const
{
    // The dip is zero at both ends, so start and target stay exact. Halfway, at t = 0.5, the sine
    // is 1 and the piece hangs the full downwardAmount lower, 200 by default.
    return position - Vector3(0, std::sin(pi * t) * downwardAmount, 0);
}

Vector3 CollectGoalAnimator::RandomPointOf(const ui::UIElement& area)
{
    const Vector2 share{Random::Value(), Random::Value()};
    // The share minus 1 lies between -1 and 0. For an area of 100 by 60 and shares of 0.5, the
    // local point is (-25, -15).
    return area.Owner()->TransformPoint({(share - 1.0f) * area.Size() / 2.0f, 0});
}

Weak<SceneObject> CollectGoalAnimator::SpawnBesideCharacter(const Weak<SceneObject>& prefab) const
{
    const Weak<SceneObject> copy = Instantiate(prefab, character->Owner()->Parent());
    copy->SetLayerRecursively(Owner()->Layer());
    // The prefab may be a template that is switched off, as in CollectGoalBubbles, and its copy
    // has to be switched on.
    copy->SetActive(true);
    return copy;
}

void CollectGoalAnimator::OnGoalCollected(const Counter& counter, const Entity& piece)
{
    const auto flight = New<Flight>();
    // The gap counts from the previous piece and not from the start of the streak. For pieces at
    // 1.0, 1.2 and 1.6 seconds, the second continues the streak after 0.2, and the third begins a
    // new one after 0.4.
    flight->isFirst = !lastCollectTimeStamp || Time::GameTime() - *lastCollectTimeStamp > StreakGap;
    lastCollectTimeStamp = Time::GameTime();
    flight->streak = flight->isFirst ? ++streakCounter : streakCounter;
    // This flight is not in the list yet, hence the 1. Pieces that have landed no longer count.
    flight->streakIndex = CountInStreak(flight->streak) + 1;

    flight->goal = counter.goal;
    flight->counter = counter.icon;
    // Stored now, because the goal may move on during the flight. The icon then shows the number
    // that belongs to the piece that lands.
    flight->amountLeft = counter.goal->AmountLeft();
    flight->animatorGoalReached = std::ranges::all_of(counters, &CollectGoal::IsComplete, &Counter::goal);
    flight->goalReached = character->AllCollectGoalsCompleted();
    // Taken from the collected piece itself, as the copy has no scene object of its own yet.
    flight->start = piece.Get<Renderable>().GetSceneObject()->Position();
    flight->copy = CreateCopy(piece);

    // Listed before its routine starts, so that the streak counts include it for the whole flight.
    flights.push_back(flight);
    fiberRunner->Run(Fly(flight), true);
}

Ref<Entity> CollectGoalAnimator::CreateCopy(const Entity& piece)
{
    const Ref<Entity> copy = piece.GetWorld().CreateEntity();
    auto& renderable = copy->AddComponent<Renderable>();
    copy->AddComponent<Transform2d>();
    // One id serves both components: it names the prefab to show and identifies the copy as the
    // same kind of piece.
    renderable.prefabId = copy->AddComponent<Identifiable>().id = piece.Get<Identifiable>().id;
    renderable.SetInFront(true);
    if (const auto color = ColorOf(piece))
        copy->AddComponent<Colorable>().SetColor(*color);
    // The copy gets a single hitpoint, however many the piece has.
    if (piece.Has<Health>())
        copy->AddComponent<Health>().SetHitpoints(1);
    if (piece.Has<Matchable>())
        copy->AddComponent<Matchable>().SetGroupSize(1);

    renderable.SceneObjectChanged.Subscribe(this, [this](Renderable& changed) {
        const Weak<SceneObject>& object = changed.GetSceneObject();
        if (!object)
            return;

        // It has just been put on the board, and keeps the size that it has there.
        object->SetParent(Owner(), Keep::World);
        // Fly writes only x and y and keeps the z that it finds, so this depth lasts for the whole
        // flight.
        object->SetLocalPosition({0, 0, FlightDepth});
        SpreadableMesh::BuildAll(*object, SpreadableMesh::AllSides);
    });
    return copy;
}

int CollectGoalAnimator::CountInStreak(int streak) const
{
    return static_cast<int>(std::ranges::count(flights, streak, &Flight::streak));
}

Routine CollectGoalAnimator::Fly(Ref<Flight> flight)
{
    co_yield Fiber::OnExit{[this, flight] { Land(flight); }};
    while (!flight->Piece())
        co_yield NextFrame;

    if (useCollectGoalIcon)
        CreateCustomIcon(*flight);
    CollectStarted(*flight);

    const Weak<SceneObject> piece = flight->Piece();
    const Vector3 target = GetTargetPosition(*flight);
    // The first of a streak takes 1.15 seconds and the third in the air 1.45, so pieces that leave
    // together land 0.15 seconds apart. The target above is read once, and a flight does not
    // follow it if it moves.
    const float seconds = FlightSeconds + SecondsPerPieceInStreak * static_cast<float>(flight->streakIndex);
    bool hasTriggered = false;
    co_yield FiberAnimation::Animate(seconds, flyCurve, [&](float t) {
        const Vector2 straight = LerpUnclamped(flight->start, target, t);
        piece->SetPosition(ModifyFlyPosition({straight, piece->Position().z}, t));
        ModifyCollectTransform(*piece, t);
        hasTriggered = hasTriggered || CollectTrigger(*flight, t);
        CollectMoved(*flight, t);
    });
}

void CollectGoalAnimator::Land(const Ref<Flight>& flight)
{
    // Must come before the count below, or the piece would count itself and never be the last of
    // its streak.
    std::erase(flights, flight);
    CollectEnded(*flight, CountInStreak(flight->streak) == 0);
    flight->counter->UpdateLabel(flight->amountLeft);
    character->InvokeCollectGoalCollected(*flight->copy, *flight->goal);
    // Only now, since CollectEnded and the character still use the copy and its scene object.
    flight->copy->Remove();
    // Both values date from the start of the flight. A piece that left before the goals were
    // complete does not raise the event, even if it lands after that.
    if (flight->animatorGoalReached && flight->amountLeft == 0)
        GoalCompleted.Raise(*this);
    RemoveCustomIcon(*flight);
}

void CollectGoalAnimator::CreateCustomIcon(Flight& flight)
{
    const Weak<SceneObject> piece = flight.Piece();
    if (!piece->GetComponent<CollectGoalCustomIcon>())
        return;

    // Switched off before the icon is created, so that the icon, which becomes a child of the
    // piece, is not hidden with the others.
    SetChildrenActive(*piece, false);
    flight.customIcon = GoalPiece::CreateCustomIcon(*piece, *flight.copy, piece);
}

// The piece's object is on its way back to the pool, and the next board must find it whole.
void CollectGoalAnimator::RemoveCustomIcon(const Flight& flight)
{
    if (!flight.customIcon)
        return;

    // Found through the icon, because Land has already removed the copy that Piece() would ask.
    const Weak<SceneObject> piece = flight.customIcon->Parent();
    GoalPiece::DestroyCustomIcon(*flight.customIcon);
    // The piece goes off before its children come back on, so they do not show up for a moment at
    // the target.
    piece->SetActive(false);
    SetChildrenActive(*piece, true);
}

void ScalingCollectGoalAnimator::Describe(TypeBuilder<ScalingCollectGoalAnimator>& type)
{
    type.Name("ScalingCollectGoalAnimator")
        .Base<CollectGoalAnimator>()
        .Field("scaleCurve", &ScalingCollectGoalAnimator::scaleCurve);
}

void ScalingCollectGoalAnimator::CollectStarted(const Flight& flight)
{
    startScale = flight.Piece()->LocalScale();
}

void ScalingCollectGoalAnimator::ModifyCollectTransform(SceneObject& piece, float t)
{
    // Multiplies the size from the start and not the current one, so the factors do not build up
    // from step to step. A start scale of 2 and a curve value of 0.5 give 1.
    if (!scaleCurve.IsEmpty())
        piece.SetLocalScale(startScale * scaleCurve.Evaluate(t));
}

} // namespace fizzmere::board_view
