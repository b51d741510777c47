/*
 * Places avatars beside dots and walks them between dots. Initialize must come first, as it stores
 * the retriever and makes the roots, the player's avatar and the flash that the other methods use.
 * Positions come from the retriever in the avatar root's space, and StandBeside turns a dot's
 * position into a place next to it. Updates and walks share two pieces of state, the position lock
 * and the table of walking avatars, so that a refresh does not pull the player's avatar out of a
 * walk. Other avatars are not moved on a refresh but destroyed and made again.
 */
#include "map/avatars/MapAvatarController.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "ui/input/UICamera.h"
#include "ui/panels/UIScrollablePanel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::map {

using ui::UICamera;
using Side = MapAvatar::BackgroundSide;

namespace {

// Relative to the dot, as is the avatars' offset of -150, so the flash lies much closer to the
// dot's own depth than they do.
constexpr float FlashDepthOffset = -4.5f;
constexpr float WalkSeconds = 2;
constexpr float PauseBeforeWalk = 0.5f;
constexpr float PauseAfterMove = 0.3f;

template <class T>
const Ref<T>& TemplateAt(const std::vector<Ref<T>>& templates, int index)
{
    // An index outside the list falls back to the first template: with two templates, both -1 and
    // 2 give number 0.
    return index >= 0 && index < static_cast<int>(templates.size()) ? templates[static_cast<std::size_t>(index)]
                                                                    : At(templates, 0);
}

Vector3 WithDepth(Vector3 position, float depthOffset)
{
    return position + Vector3(0, 0, depthOffset);
}

} // namespace

void MapAvatarController::Describe(TypeBuilder<MapAvatarController>& type)
{
    using Self = MapAvatarController;
    type.Name("MapAvatarController")
        .Base<Component>()
        .Field("playerAvatarTemplate", &Self::playerAvatarTemplate)
        .Field("flashAtCurrentLevelTemplate", &Self::flashAtCurrentLevelTemplate)
        .Field("otherAvatarTemplates", &Self::otherAvatarTemplates)
        .Field("extraAvatarTemplates", &Self::extraAvatarTemplates)
        .Field("scrollPanel", &Self::scrollPanel)
        .Field("MaxAllowedAvatarsPerDot", &Self::MaxAllowedAvatarsPerDot);
}

void MapAvatarController::Initialize(Ref<IDataRetriever> dataRetriever)
{
    retriever = std::move(dataRetriever);
    // Entries are keyed by address, and those of an earlier player avatar mean nothing for the new
    // one.
    animatingAvatars.clear();
    const Weak<SceneObject> root = retriever->GetAvatarRoot();

    avatarRoot = SceneObject::Create("AvatarRoot", root);
    // With no offset of its own, this root shares the space of its parent, so dot positions can be
    // used as local positions beneath it. The same holds for the other root below.
    avatarRoot->SetLocalPosition({});
    playerAvatar = Instantiate(playerAvatarTemplate, avatarRoot);
    playerAvatar->Owner()->SetLocalPosition({});
    playerAvatar->Initialize(retriever, retriever->GetCachedMe(), retriever->GetCloudDeviceId());
    flashAtCurrentLevel = Instantiate(flashAtCurrentLevelTemplate, avatarRoot);
    flashAtCurrentLevel->Owner()->SetLocalPosition({});
    // Comes after the avatar and the flash are made, because the call reaches just the children
    // that exist by then. Avatars made later under the other root get their layer one by one.
    avatarRoot->SetLayerRecursively(Owner()->Layer());

    otherAvatarRoot = SceneObject::Create("friendAvatarRoot", root);
    otherAvatarRoot->SetLocalPosition({});
    otherAvatarRoot->SetLayerRecursively(Owner()->Layer());
}

void MapAvatarController::UpdatePlayerAvatar(int overrideIndex)
{
    playerAvatar->UpdateUser(retriever->GetCachedMe());
    playerAvatar->UpdatePortrait();
    playerAvatar->SetVIP(retriever->IsPlayerVIP());
    // A walk holds back just the position; user, portrait and badge are refreshed and the event is
    // raised regardless.
    if (!IsAvatarAnimating(*playerAvatar))
        UpdatePlayerAvatarPosition(overrideIndex);
    OnPlayerAvatarUpdated.Raise(*playerAvatar);
}

void MapAvatarController::UpdatePlayerAvatarPosition(int overrideIndex)
{
    // The lock holds the flash in place too, not just the avatar.
    if (positionLockedUntilAnimation)
        return;
    const Vector3 dot = GetDotPosition(overrideIndex == -1 ? retriever->GetFarthestUnlockedLevel() : overrideIndex);
    // Without a camera the avatar keeps its place and side, while the flash still goes to the dot.
    if (const auto stand = StandBeside(dot, true))
    {
        playerAvatar->SetSide(stand->standsLeft ? Side::Left : Side::Right);
        playerAvatar->Owner()->SetLocalPosition(stand->position);
    }
    flashAtCurrentLevel->Owner()->SetLocalPosition(WithDepth(dot, FlashDepthOffset));
}

void MapAvatarController::UpdateOtherAvatars(int overrideIndex)
{
    // The list is emptied before the loop, and an object that has already gone is skipped.
    for (const Weak<SceneObject>& made : std::exchange(otherAvatars, {}))
        if (made)
            made->Destroy();
    // The old avatars are gone by now, so a retriever that forbids others or has no list leaves
    // the map without them.
    const auto providers = retriever->CanShowOtherAvatars() ? retriever->GetAvatarsList() : std::nullopt;
    if (!providers)
        return;

    const bool capped = MaxAllowedAvatarsPerDot >= 0;
    // The player's own avatar takes the first place on its dot, so the first other avatar there
    // already finds one before it.
    std::map<int, int> avatarsOnDot{{retriever->GetFarthestUnlockedLevel(), 1}};
    std::map<int, Weak<ExtraAvatar>> counters;
    for (std::size_t i = 0; i < providers->size(); ++i)
    {
        const IAvatarsInfoProvider& provider = *(*providers)[i];
        if (provider.GetAvatarsCount() <= 0)
            continue;
        const Ref<MapAvatar>& frame = TemplateAt(otherAvatarTemplates, provider.GetAvatarFrameTemplateIndex());
        const float width = ui::GetElementSize(*frame).x;

        for (int index = 0; index < provider.GetAvatarsCount(); ++index)
        {
            const int dot = provider.GetDotIndexForAvatar(index);
            const int before = avatarsOnDot.contains(dot) ? avatarsOnDot[dot] : 0;
            const int count = before + 1;
            // A dot with a counter is full: further avatars are not made, they just raise the
            // number. With a cap of 3 and no override, a dot without the player draws three
            // avatars, the third brings a hidden counter at 0, and the fourth turns it into a
            // visible "+1".
            if (const auto counter = counters.find(dot); counter != counters.end())
            {
                avatarsOnDot[dot] = count;
                counter->second->SetCount(count - MaxAllowedAvatarsPerDot);
                if (count - MaxAllowedAvatarsPerDot > 0)
                    counter->second->Owner()->SetActive(true);
                continue;
            }

            const Weak<MapAvatar> avatar = Instantiate(frame, otherAvatarRoot);
            avatar->Owner()->SetLayerRecursively(Owner()->Layer());
            avatar->Initialize(retriever, provider.GetCloudUser(index), provider.GetDeviceId(index));
            OnOtherAvatarUpdated.Raise(*avatar);

            const int placedAt = overrideIndex == -1 ? dot : overrideIndex;
            const auto stand = StandBeside(GetDotPosition(placedAt), false);
            if (!stand)
            {
                // Without a camera there is no place to stand, so the avatar is hidden, yet it is
                // listed so that the next update destroys it.
                avatar->Owner()->SetActive(false);
                otherAvatars.push_back(avatar->Owner());
                continue;
            }
            const SceneObject& object = *avatar->Owner();
            // Each provider gets its own depth, so that frames from different sources do not share
            // one: 2 units off the player's for the first provider, 1.99 for the second.
            avatar->Owner()->SetLocalPosition(WithDepth(stand->position, 2 - 0.01f * static_cast<float>(i)));
            avatar->Owner()->SetActive(true);
            // Crowded avatars spread away from the dot, on the side where they stand.
            const float towardsSide = stand->standsLeft ? -1.0f : 1.0f;
            const float crowd = static_cast<float>(before);
            // Without a cap, avatars bunch up and shrink: the spread is 45 for the second, 80 for
            // the third, peaks at 125 for the sixth and is back at 0 from the eleventh on. With a
            // cap they keep their size and step out by half a frame, so a width of 80 gives 0, 40
            // and 80.
            if (!capped)
            {
                const float spread = std::max(0.0f, (1 - 0.1f * crowd) * (50 * crowd));
                avatar->Owner()->SetLocalPosition(object.LocalPosition() +
                                                  Vector3(towardsSide * spread, 0, 0.1f * crowd));
                // The shrinking stops at 0.9, which keeps a frame of scale 1 from reaching zero or
                // turning negative.
                avatar->Owner()->SetLocalScale(object.LocalScale() - Vector3(std::min(0.1f * crowd, 0.9f)));
            }
            else if (before < MaxAllowedAvatarsPerDot)
                avatar->Owner()->SetLocalPosition(object.LocalPosition() +
                                                  Vector3(towardsSide * width / 2 * crowd, 0, 0.1f * crowd));
            avatarsOnDot[placedAt] = count;

            if (capped && count >= MaxAllowedAvatarsPerDot)
            {
                // Made along with the avatar that fills the dot, so its place can be taken from
                // that avatar, one full frame further out.
                const Weak<ExtraAvatar> counter = Instantiate(
                    TemplateAt(extraAvatarTemplates, provider.GetExtraAvatarFrameTemplateIndex()), otherAvatarRoot);
                counter->Owner()->SetLayerRecursively(Owner()->Layer());
                counter->SetCount(count - MaxAllowedAvatarsPerDot);
                counter->Owner()->SetLocalPosition(object.LocalPosition() + Vector3(towardsSide * width, 0, 0.1f));
                counter->Owner()->SetActive(count - MaxAllowedAvatarsPerDot > 0);
                otherAvatars.push_back(counter->Owner());
                counters[placedAt] = counter;
            }
            otherAvatars.push_back(avatar->Owner());
        }
    }
}

void MapAvatarController::UpdateAllAvatars()
{
    UpdatePlayerAvatar();
    UpdateOtherAvatars();
}

bool MapAvatarController::IsAvatarAnimating(const MapAvatar& avatar) const
{
    // Entries are made by the walk from dot to dot; the overload that takes positions does not
    // mark its avatar.
    const auto found = animatingAvatars.find(&avatar);
    return found != animatingAvatars.end() && found->second;
}

Routine MapAvatarController::MovePlayerAvatar(int sourceDot, int destinationDot)
{
    return MoveAvatar(sourceDot, destinationDot, playerAvatar);
}

Routine MapAvatarController::MoveAvatar(int sourceDot, int destinationDot, Weak<MapAvatar> avatar)
{
    // Shared with the exit handler, which must see the value as it stands when the routine ends.
    const auto inputOff = std::make_shared<bool>(false);
    // Registered before the first early return, so a move that ends at once or is cut short also
    // releases the lock. Input is turned on again just when this move turned it off, which keeps
    // the two calls paired.
    co_yield Fiber::OnExit{[this, avatar, inputOff] {
        if (*inputOff)
            UICamera::EnableInput();
        EndMove(avatar);
    }};
    if (sourceDot == destinationDot)
        co_return;
    const Vector3 destination = GetDotPosition(destinationDot);
    const auto from = StandBeside(GetDotPosition(sourceDot), avatar == playerAvatar);
    if (!from)
        co_return;

    UICamera::DisableInput();
    *inputOff = true;
    // Marked before the first wait, so that a refresh during the pause does not put the avatar
    // elsewhere.
    animatingAvatars[avatar.Get()] = true;
    co_yield MoveAvatar(avatar, from->position, destination, true, WalkSeconds, PauseBeforeWalk,
                        retriever->GetMovementCurve(),
                        [this, destinationDot] { UpdatePlayerAvatarPosition(destinationDot); });
    co_yield FiberHelper::Wait(PauseAfterMove);
}

Routine MapAvatarController::MoveAvatar(Weak<MapAvatar> avatar, Vector3 source, Vector3 destination,
                                        bool endWithSideAlign, float time, float startWait, AnimationCurve curve,
                                        std::function<void()> samePosition)
{
    Vector3 end = destination;
    Side endSide = Side::None;
    // The end shifts to the place beside the dot, while `destination` stays the dot itself, which
    // the flash needs later.
    if (endWithSideAlign)
    {
        const auto stand = StandBeside(destination, avatar == playerAvatar);
        if (!stand)
            co_return;
        end = stand->position;
        endSide = stand->standsLeft ? Side::Left : Side::Right;
    }
    // Leaves before any wait, with the flash and the avatar's side untouched.
    if (glm::distance(source, end) < 1)
    {
        if (samePosition)
            samePosition();
        co_return;
    }

    // The avatar spends the pause at the start of its path, wherever it stood before.
    avatar->Owner()->SetLocalPosition(source);
    co_yield FiberHelper::Wait(startWait);
    SetFlashActive(false);
    // Brings the flash back if the walk is cut short. It is registered after the early returns,
    // which never hide the flash.
    co_yield Fiber::OnExit{[this] { SetFlashActive(true); }};
    // While walking, the avatar points at no dot; its side is set again on arrival.
    avatar->SetSide(Side::None);
    co_yield FiberAnimation::MoveLocalTransform(avatar->Owner(), source, end, curve, time);
    if (endWithSideAlign)
        avatar->SetSide(endSide);
    // Moved while still hidden, so the flash is not seen jumping between dots; its pulse then
    // starts afresh.
    flashAtCurrentLevel->Owner()->SetLocalPosition(WithDepth(destination, FlashDepthOffset));
    SetFlashActive(true);
    flashAtCurrentLevel->ResetAnimation();
}

void MapAvatarController::EndMove(const Weak<MapAvatar>& avatar)
{
    animatingAvatars.erase(avatar.Get());
    // Another avatar's move leaves the player's lock in place.
    if (avatar.Get() == playerAvatar.Get())
        positionLockedUntilAnimation = false;
}

void MapAvatarController::SetFlashActive(bool active)
{
    if (flashAtCurrentLevel)
        flashAtCurrentLevel->Owner()->SetActive(active);
}

void MapAvatarController::SetPlayerAvatarActive(bool active)
{
    playerAvatar->Owner()->SetActive(active);
}

std::optional<MapAvatarController::Stand> MapAvatarController::StandBeside(Vector3 dotPosition,
                                                                           bool asPlayerAvatar) const
{
    const Weak<UICamera> camera = ui::UIViewManager::Instance()->FindCameraFromObjectLayer(Owner()->Layer());
    if (!camera)
        return std::nullopt;
    // Other avatars are spaced by the first template's width, whichever frame they use.
    const Ref<MapAvatar>& sizeTemplate = asPlayerAvatar ? playerAvatarTemplate : At(otherAvatarTemplates, 0);
    const float width = ui::GetElementSize(*sizeTemplate).x;
    const Vector3 world = retriever->GetAvatarRoot()->TransformPoint(dotPosition);
    // The world position serves just to pick the side. Viewport x runs from 0 to 1, so a dot at
    // 0.7 has its avatar on the left; exactly 0.5 puts it on the right.
    const bool standsLeft = camera->CachedCamera()->WorldToViewportPoint(world).x > 0.5f;
    // Stays in the avatar root's space: a dot at x = 300 and a width of 100 give x = 200 on the
    // left or 400 on the right.
    return Stand{WithDepth(dotPosition + Vector3(standsLeft ? -width : width, 0, 0), FriendAvatarZOffset), standsLeft};
}

} // namespace fizzmere::map
