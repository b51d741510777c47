#pragma once

#include "core/math/Vector.h"
#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "map/avatars/MapAvatar.h"

namespace fizzmere::map {

class MapStreamer;

/// Stands the player's avatar beside the farthest unlocked dot, puts a flash on that dot, and walks on after a win.
class MapAvatarController : public Component
{
public:
    Event<MapAvatar&> OnPlayerAvatarUpdated;

    void Initialize(Weak<MapStreamer> mapStreamer, std::function<int()> farthestUnlockedDot);

    // Without a dot, at the farthest unlocked one. Neither moves an avatar that is locked.
    void UpdatePlayerAvatar(std::optional<int> dot = {});
    void UpdatePlayerAvatarPosition(std::optional<int> dot = {});

    /// Until a move ends, however it ends.
    void LockPlayerAvatarPositionUntilAnimation() { positionLocked = true; }

    /// Takes about 2.8 seconds, with input off.
    Routine MovePlayerAvatar(int sourceDot, int destinationDot);

    const Weak<MapAvatar>& PlayerAvatar() const { return playerAvatar; }
    void SetFlashActive(bool active);
    void SetPlayerAvatarActive(bool active);

    static void Describe(TypeBuilder<MapAvatarController>& type);

private:
    struct Stand
    {
        Vector3 position;
        MapAvatar::BackgroundSide side;
    };

    /// On the side that faces the middle of the screen. None while the map has no camera.
    std::optional<Stand> StandBeside(int dot) const;
    void PlaceFlash(int dot);

    // TODO(level-dash): lay out the avatars of other players, with a counter on crowded dots.
    Ref<MapAvatar> playerAvatarTemplate;
    Ref<FlashAtCurrentLevel> flashAtCurrentLevelTemplate;

    Weak<MapStreamer> streamer;
    std::function<int()> farthestUnlocked;
    Weak<MapAvatar> playerAvatar;
    Weak<FlashAtCurrentLevel> flash;
    bool positionLocked = false;
    bool isMoving = false;
};

} // namespace fizzmere::map
