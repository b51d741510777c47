/*
 * Shows a fortune cat with a random message and the count of collected drops, until its time is up
 * or a tap ends it. AnimationLogic is one coroutine: it claims a flag shared by all instances,
 * sets up the texts, sound and skin, and then moves, scales and fades the parts each frame from a
 * single clock. Messages come from a shuffled pool that is refilled when it runs dry.
 */
#include "board_view/effects/BonusDropCollectedEffect.h"

#include "board_view/animation/SpineExtensions.h"
#include "board_view/audio/SoundReference.h"
#include "content/localization/L.h"
#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/time/Time.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "meta/bonus_drops/BonusDropManager.h"
#include "runtime/collections/CollectionExtensions.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::board_view {

namespace {

// Indexed by the colour's integer value; 2 and 5 share a skin.
constexpr std::array<const char*, 6> colorToSkin{"red", "green", "blue", "yellow", "pink", "blue"};
constexpr float Depth = -100;
constexpr float SkippedLeadIn = 4.f / 30;
constexpr float FlightSeconds = 0.4f;
constexpr float SkippedTail = 0.3f;

bool isShowing = false;

/// Any press that the interface would take now, wherever it lands.
bool WasTapped()
{
    if (ui::UICamera::InputDisabled())
        return false;
    const bool clicked = Input::WentDown(MouseButton::Left) || Input::WentDown(MouseButton::Right) ||
                         Input::WentDown(MouseButton::Middle);
    return clicked ||
           std::ranges::any_of(Input::Touches(), [](const Touch& touch) { return touch.phase == TouchPhase::Began; });
}

} // namespace

void FortuneCatSettings::Describe(TypeBuilder<FortuneCatSettings>& type)
{
    type.Name("FortuneCatSettings")
        .Attributes(runtime::SingletonAssetPath{"Assets/[Database]/Resources/FortuneCatSettings.asset"})
        .Field("messages", &FortuneCatSettings::messages);
}

std::string FortuneCatSettings::GetRandomMessage()
{
    if (messages.empty())
        return {};
    // Each round is shuffled by itself, so the message that ended the last one may come first in
    // the next.
    if (currentPool.empty())
    {
        currentPool = messages;
        runtime::CollectionExtensions::Shuffle(currentPool);
    }
    std::string message = std::move(currentPool.back());
    currentPool.pop_back();
    return message;
}

std::string FortuneCatSettings::GetRandomMessageLocalized()
{
    return L::Get(GetRandomMessage());
}

void BonusDropCollectedEffect::Describe(TypeBuilder<BonusDropCollectedEffect>& type)
{
    using Self = BonusDropCollectedEffect;
    type.Name("BonusDropCollectedEffect")
        .Base<SpawnedEffect>()
        .Field("spine", &Self::spine)
        .Field("label", &Self::label)
        .Field("counterScaleCurve", &Self::counterScaleCurve)
        .Field("counterPivot", &Self::counterPivot)
        .Field("counter", &Self::counter)
        .Field("movementCurve", &Self::movementCurve)
        .Field("sound", &Self::sound)
        .Method("TapAreaClicked", &Self::TapAreaClicked);
}

Routine BonusDropCollectedEffect::AnimationLogic(EffectParameters parameters)
{
    // A refused run leaves before it registers the reset below, so it cannot clear the flag of the
    // one showing.
    if (std::exchange(isShowing, true))
        co_return;
    co_yield Fiber::OnExit{[] { isShowing = false; }};

    // A pooled copy may still carry the tap that ended its last run.
    tapClicked = false;
    // Read before the loop moves the object: where it was spawned is where it lands.
    const Vector3 to(Vector2(Owner()->Position()), Depth);
    // Without a position the start equals the goal, and the cat stays in place.
    const Vector3 from = parameters.size() == 2 ? Vector3(Vector2(parameters[1].Get<Vector3>()), Depth) : to;
    label->SetText(FortuneCatSettings::Instance()->GetRandomMessageLocalized());
    const auto drops = foundation::ManagerRepository::Get<meta::BonusDropManager>();
    counter->SetText(fmt::format("{}/{}", drops->DropsCollected(), drops->DropsRequiredForPrize()));
    if (sound)
        sound->Play();

    const Any& color = At(parameters, 0);
    spine->GetSkeleton().SetSkin(At(colorToSkin, color.GetType()->ToInteger(color)));
    const Ref<TrackEntry> entry = SpineExtensions::PlayAnimation(*spine, 0, "animation", false, true);
    entry->time = SkippedLeadIn;
    const Weak<Slot> fortune = spine->GetSkeleton().FindSlot("fortune_txt");

    // An `EndTime` of 2 gives 0.4 + 2 - 0.3 = 2.1 seconds; a counter curve of 3 seconds would
    // stretch that to 3.
    const float end = std::max(FlightSeconds + entry->EndTime() - SkippedTail, counterScaleCurve.Duration());
    for (float time = 0;; time += Time::DeltaTime())
    {
        // Jumping to the end, rather than leaving here, still applies the final position, scale
        // and alpha once.
        if (tapClicked)
            time = end;
        Owner()->SetPosition(LerpUnclamped(from, to, movementCurve.EvaluateNormalized(Clamp01(time / FlightSeconds))));
        counterPivot->SetLocalScale(Vector3(counterScaleCurve.Evaluate(time)));
        label->SetAlpha(time > FlightSeconds ? fortune->color.a : 0);
        if (time >= end)
            break;
        co_yield NextFrame;
        // The reveal covers the middle of the board: it must not take the tap that the board or a button was meant
        // to get, so it only watches for one.
        tapClicked = tapClicked || WasTapped();
    }
}

} // namespace fizzmere::board_view
