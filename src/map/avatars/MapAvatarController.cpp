#include "map/avatars/MapAvatarController.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/data/VisualSettings.h"
#include "map/streaming/MapStreamer.h"
#include "ui/input/UICamera.h"
#include "ui/panels/UIScrollablePanel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::map {

using ui::UICamera;

namespace {

constexpr Vector3 AvatarOffset{0, 0, -150};
constexpr Vector3 FlashOffset{0, 0, -4.5f};
constexpr float PauseBeforeWalk = 0.5f;
constexpr float WalkSeconds = 2;
constexpr float PauseAfterWalk = 0.3f;

} // namespace

void MapAvatarController::Describe(TypeBuilder<MapAvatarController>& type)
{
    type.Name("MapAvatarController")
        .Base<Component>()
        .Field("playerAvatarTemplate", &MapAvatarController::playerAvatarTemplate)
        .Field("flashAtCurrentLevelTemplate", &MapAvatarController::flashAtCurrentLevelTemplate);
}

void MapAvatarController::Initialize(Weak<MapStreamer> mapStreamer, std::function<int()> farthestUnlockedDot)
{
    streamer = std::move(mapStreamer);
    farthestUnlocked = std::move(farthestUnlockedDot);
    const Weak<SceneObject> root = SceneObject::Create("AvatarRoot", streamer->ScrollPanel()->ScrollRoot());
    playerAvatar = Instantiate(playerAvatarTemplate, root);
    flash = Instantiate(flashAtCurrentLevelTemplate, root);
    root->SetLayerRecursively(Owner()->Layer());
}

void MapAvatarController::UpdatePlayerAvatar(std::optional<int> dot)
{
    if (!isMoving)
        UpdatePlayerAvatarPosition(dot);
    OnPlayerAvatarUpdated.Raise(*playerAvatar);
}

void MapAvatarController::UpdatePlayerAvatarPosition(std::optional<int> dot)
{
    if (positionLocked)
        return;
    const int index = dot.value_or(farthestUnlocked());
    if (const auto stand = StandBeside(index))
    {
        playerAvatar->SetSide(stand->side);
        playerAvatar->Owner()->SetLocalPosition(stand->position);
    }
    PlaceFlash(index);
}

Routine MapAvatarController::MovePlayerAvatar(int sourceDot, int destinationDot)
{
    isMoving = true;
    UICamera::DisableInput();
    co_yield Fiber::OnExit{[this] {
        UICamera::EnableInput();
        isMoving = positionLocked = false;
        if (flash)
            SetFlashActive(true);
    }};

    const auto from = StandBeside(sourceDot);
    const auto to = StandBeside(destinationDot);
    if (sourceDot == destinationDot || !from || !to)
        co_return;

    playerAvatar->Owner()->SetLocalPosition(from->position);
    co_yield FiberHelper::Wait(PauseBeforeWalk);
    SetFlashActive(false);
    playerAvatar->SetSide(MapAvatar::BackgroundSide::None);
    co_yield FiberAnimation::MoveLocalTransform(playerAvatar->Owner(), from->position, to->position,
                                                level::MapVisualSettings::Instance()->avatarMoveCurve, WalkSeconds);
    playerAvatar->SetSide(to->side);
    PlaceFlash(destinationDot);
    SetFlashActive(true);
    co_yield FiberHelper::Wait(PauseAfterWalk);
}

void MapAvatarController::SetFlashActive(bool active)
{
    flash->Owner()->SetActive(active);
}

void MapAvatarController::SetPlayerAvatarActive(bool active)
{
    playerAvatar->Owner()->SetActive(active);
}

std::optional<MapAvatarController::Stand> MapAvatarController::StandBeside(int dot) const
{
    const Weak<UICamera> camera = ui::UIViewManager::Instance()->FindCameraFromObjectLayer(Owner()->Layer());
    if (!camera)
        return std::nullopt;

    const Vector3 position = streamer->GetDotPosition(dot);
    const Vector3 world = streamer->ScrollPanel()->ScrollRoot()->TransformPoint(position);
    const bool standsLeft = camera->CachedCamera()->WorldToViewportPoint(world).x > 0.5f;
    const float width = ui::GetElementSize(*playerAvatarTemplate).x;
    return Stand{position + Vector3(standsLeft ? -width : width, 0, 0) + AvatarOffset,
                 standsLeft ? MapAvatar::BackgroundSide::Left : MapAvatar::BackgroundSide::Right};
}

void MapAvatarController::PlaceFlash(int dot)
{
    flash->Owner()->SetLocalPosition(streamer->GetDotPosition(dot) + FlashOffset);
}

} // namespace fizzmere::map
