/*
 * Runs a map doodad from its locked slab to a character that does tricks. On start it prepares the
 * bubble and the animation names, shows the locked look, then switches to the unlocked one. The
 * flag canInteractWithDoodads decides what a tap does: a trick when unlocked, the hint bubble when
 * locked. Unlocking happens either at once or as a routine, and that routine shares a single fiber
 * with the bubble, which is ended when the doodad is destroyed.
 */
#include "map/elements/MapPowerUpDoodad.h"

#include "board_view/animation/MotionBehaviours.h"
#include "content/localization/L.h"
#include "core/Checked.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/time/Random.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/data/CurvesDatabase.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/quads/UITextureQuad.h"

namespace fizzmere::map {

using level::CurvesDatabase;

namespace {

constexpr float LockedBrightness = 0.5f;

Color Grey(float brightness)
{
    return {brightness, brightness, brightness, 1};
}

/// The stored flag that says the doodad's booster or feature was once shown unlocked.
std::string UnlockedFlagName(MapPowerUpDoodad::UnlockType unlockType, FeatureType feature)
{
    // The enum value is the index here, so the names must stay in the order of FeatureType: value
    // 1 gives "MapUnlockedFeatureDailyQuests". The names are part of stored keys, and changing one
    // loses the flag saved under it. Boosters ignore the feature and share one flag.
    constexpr std::array<std::string_view, 4> featureNames = {"None", "DailyQuests", "Vip", "Tournament"};
    if (unlockType == MapPowerUpDoodad::UnlockType::Booster)
        return "MapUnlockedBooster";
    return "MapUnlockedFeature" + std::string(At(featureNames, static_cast<int>(feature)));
}

} // namespace

MapPowerUpDoodad::MapPowerUpDoodad() : fiber(New<Fiber>()) {}

void MapPowerUpDoodad::Describe(TypeBuilder<MapPowerUpDoodad>& type)
{
    type.Name("MapPowerUpDoodad")
        .Base<Component>()
        .Field("unlockType", &MapPowerUpDoodad::unlockType)
        .Field("featureType", &MapPowerUpDoodad::featureType)
        .Field("idleAnimation", &MapPowerUpDoodad::idleAnimation)
        .Field("playIdleAnimation", &MapPowerUpDoodad::playIdleAnimation)
        .Field("playRandomAnimation", &MapPowerUpDoodad::playRandomAnimation)
        .Field("flyInFrom", &MapPowerUpDoodad::flyInFrom)
        .Field("questionMarkSlab", &MapPowerUpDoodad::questionMarkSlab)
        .Field("speechBubble", &MapPowerUpDoodad::speechBubble)
        .Field("titleLable", &MapPowerUpDoodad::titleLable)
        .Field("bodyLabel", &MapPowerUpDoodad::bodyLabel)
        .Field("levelRequirementLabel", &MapPowerUpDoodad::levelRequirementLabel)
        .Field("character", &MapPowerUpDoodad::character)
        .Field("characterPivot", &MapPowerUpDoodad::characterPivot)
        .Field("objectsToReveal", &MapPowerUpDoodad::objectsToReveal)
        .Field("objectPivot", &MapPowerUpDoodad::objectPivot)
        .Method("OnClicked", &MapPowerUpDoodad::OnClicked);
}

void MapPowerUpDoodad::OnStarted()
{
    // A bubble at x 230 moves to 160, and one at -230 to -160; y and z stay as placed.
    Vector3 bubblePosition = speechBubble->Position();
    bubblePosition.x = std::clamp(bubblePosition.x, -MAX_MAP_X_VALUE, MAX_MAP_X_VALUE);
    speechBubble->SetPosition(bubblePosition);
    questionMarkSlab->SetColor(Grey(LockedBrightness));
    // A skeleton without the configured idle falls back to the animation it already has. This must
    // come before the unlocking below, which queues the idle by name and leaves it out of the
    // tricks.
    if (!character->Data()->FindAnimation(idleAnimation))
        idleAnimation = character->AnimationName();
    WriteBubbleTexts();

    ShowAsUnlocked(false);
    ToggleUnlockedStatus(runtime::VelmoraPlayerPrefs::GetBool(UnlockedFlagName(unlockType, featureType)), false);
    ToggleUnlockedStatus(true, false);
}

void MapPowerUpDoodad::OnDestroyed()
{
    fiber->Terminate();
}

void MapPowerUpDoodad::OnClicked()
{
    // A locked doodad starts its bubble only when the fiber is free, so tapping again while the
    // bubble is up does not restart it.
    if (canInteractWithDoodads)
        PlayRandomAnimation();
    else if (fiber->IsTerminated())
        fiber->Start(ShowBubble());
}

void MapPowerUpDoodad::ToggleUnlockedStatus(bool isUnlocked, bool playUnlockAnimation)
{
    if (!isUnlocked)
        return;
    // The routine makes its own changes to the slab, the bubble and the tap flag as it goes, so
    // the immediate switch below must not run as well: it would hide the slab before it could
    // blink.
    if (playUnlockAnimation)
        return fiber->Start(AnimateUnlocking());

    ShowAsUnlocked(true);
    PlayRandomAnimation();
    RandomizeHover();
}

void MapPowerUpDoodad::WriteBubbleTexts() const
{
    const bool isFeature = unlockType == UnlockType::Feature;
    titleLable->SetText(isFeature ? L::Get("Unlock Feature") : L::Get("Unlock Booster"));
    bodyLabel->SetText(L::Get("Complete Level"));
    // The label names the level to complete, which is the one before the unlock level: a feature
    // that unlocks at level 21 shows 20. For a booster the label keeps the text it already has.
    if (isFeature)
        levelRequirementLabel->SetText(
            std::to_string(GameFeaturesManager::GetUnlockLevelForGameFeature(featureType) - 1));
}

void MapPowerUpDoodad::ShowAsUnlocked(bool isUnlocked)
{
    questionMarkSlab->Owner()->SetActive(!isUnlocked);
    for (const Weak<SceneObject>& object : objectsToReveal)
        object->SetActive(isUnlocked);
    speechBubble->SetActive(false);
    canInteractWithDoodads = isUnlocked;
}

void MapPowerUpDoodad::PlayRandomAnimation() const
{
    if (!playRandomAnimation)
        return;

    std::vector<std::string> tricks;
    for (const auto& animation : character->Data()->animations)
        if (animation->name != idleAnimation)
            tricks.push_back(animation->name);

    // The index must stay below the size, so the range's upper end has to be exclusive. A skeleton
    // with nothing but its idle has no tricks and skips this. The idle is queued on the same
    // track, so it follows the trick instead of cutting it off.
    if (!tricks.empty())
        character->Tracks().Set(0, tricks[Random::Range(0, static_cast<int>(tricks.size()))], false);
    if (playIdleAnimation && !idleAnimation.empty())
        character->Tracks().Queue(0, idleAnimation, true);
}

void MapPowerUpDoodad::RandomizeHover() const
{
    if (const auto hover = character->Owner()->GetComponent<board_view::HoverAnimation>())
    {
        hover->amplitude = Random::Range(8.0f, 12.0f);
        hover->frequency = Random::Range(2.0f, 6.0f);
    }
}

Routine MapPowerUpDoodad::ShowBubble()
{
    // Registered before the bubble appears, so that it is also hidden when the routine is cut
    // short. The handler holds its own weak reference and checks it, because the bubble may
    // already be gone when the doodad is destroyed.
    co_yield Fiber::OnExit{[bubble = speechBubble] {
        if (bubble)
            bubble->SetActive(false);
    }};

    speechBubble->SetActive(true);
    co_yield FiberAnimation::ScaleTransform(speechBubble, Vector3(0), Vector3(1),
                                            CurvesDatabase::Instance()->viewScaleIn, 0);
    co_yield FiberHelper::Wait(3);
    co_yield FiberAnimation::ScaleTransform(speechBubble, Vector3(1), Vector3(0),
                                            CurvesDatabase::Instance()->viewSlideOut, 0.2f);
}

Routine MapPowerUpDoodad::AnimateUnlocking()
{
    ui::UICamera::DisableInput();
    // Pairs with the line above: without this handler, a routine ended midway would leave input
    // off for the whole game.
    co_yield Fiber::OnExit{[] { ui::UICamera::EnableInput(); }};

    // Five blinks, each faster than the last, 1.75 seconds in all. Each one starts again at half
    // brightness and rises to full, passing 0.75 when t is 0.5.
    for (const float blinkSeconds : {0.5f, 0.425f, 0.35f, 0.275f, 0.2f})
        co_yield FiberAnimation::Animate(
            blinkSeconds, [this](float t) { questionMarkSlab->SetColor(Grey(std::lerp(LockedBrightness, 1.0f, t))); });

    questionMarkSlab->Owner()->SetActive(false);
    speechBubble->SetActive(false);
    // From here a tap plays a trick, though input stays off until the routine ends.
    canInteractWithDoodads = true;

    if (objectPivot)
    {
        objectPivot->SetActive(true);
        co_yield FiberAnimation::ScaleTransform(objectPivot, Vector3(0), Vector3(1),
                                                CurvesDatabase::Instance()->viewSlideIn, 0.5f);
    }
    if (character)
        co_yield BringInCharacter();
}

Routine MapPowerUpDoodad::BringInCharacter()
{
    character->Owner()->SetActive(true);
    if (playIdleAnimation)
        character->Tracks().Set(0, idleAnimation, true);
    // Without a direction the character simply appears where it stands, with no trick and no
    // change to its hover.
    if (flyInFrom == AnimateInFromDirection::None)
        co_return;

    const Vector3 home = characterPivot->LocalPosition();
    // The extra 200 puts the start beyond the screen's width: on a screen 1080 wide, Left starts
    // at x -1280 and Right at 1280. Only x differs from home, so the flight is level.
    const float offScreen = (Screen::Size().x + 200) * (flyInFrom == AnimateInFromDirection::Left ? -1 : 1);
    co_yield FiberAnimation::MoveLocalTransform(characterPivot, {offScreen, home.y, home.z}, home, {}, 1);
    PlayRandomAnimation();
    RandomizeHover();
}

} // namespace fizzmere::map
