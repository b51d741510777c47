#pragma once

#include "core/math/Vector.h"
#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "map/avatars/MapAvatar.h"

#include <functional>
#include <optional>
#include <vector>

namespace fizzmere::ui {
class UIScrollablePanel;
}

namespace fizzmere::map {

/// Stands the player's avatar beside the farthest unlocked dot with a flash on that dot, lays out other players'
/// avatars beside theirs, and walks an avatar from dot to dot. It asks the game for everything through its retriever.
class MapAvatarController : public Component
{
public:
    /// A source of other players' avatars.
    class IAvatarsInfoProvider : public virtual Object
    {
    public:
        virtual int GetAvatarsCount() const = 0;
        virtual int GetDotIndexForAvatar(int index) const = 0;
        virtual int GetAvatarFrameTemplateIndex() const = 0;
        virtual int GetExtraAvatarFrameTemplateIndex() const = 0;
        virtual std::optional<accounts::CloudUser> GetCloudUser(int index) const = 0;
        virtual std::string GetDeviceId(int index) const = 0;
    };

    class IDataRetriever : public virtual MapAvatar::IDataRetriever
    {
    public:
        /// Where the avatars live: the map's scroll root.
        virtual Weak<SceneObject> GetAvatarRoot() const = 0;
        virtual int GetFarthestUnlockedLevel() const = 0;
        virtual bool CanShowOtherAvatars() const = 0;
        virtual AnimationCurve GetMovementCurve() const = 0;

        /// None stands for no list.
        virtual std::optional<std::vector<Ref<IAvatarsInfoProvider>>> GetAvatarsList() const = 0;

        /// In the space of the avatar root.
        virtual Vector3 GetDotPosition(int dotIndex) const = 0;
    };

    static constexpr float FriendAvatarZOffset = -150;

    /// How many avatars a dot draws at most; below 0 there is no cap.
    int MaxAllowedAvatarsPerDot = -1;

    /// Used by the marker that shows where the player's avatar is.
    Weak<ui::UIScrollablePanel> scrollPanel;

    Event<MapAvatar&> OnPlayerAvatarUpdated;

    /// For each other avatar once it is made, before it is placed.
    Event<MapAvatar&> OnOtherAvatarUpdated;

    /// Makes new roots, a new player avatar and a new flash.
    void Initialize(Ref<IDataRetriever> dataRetriever);

    // With -1, at the farthest unlocked dot. Neither moves the player's avatar while it is locked or walks.
    void UpdatePlayerAvatar(int overrideIndex = -1);
    void UpdatePlayerAvatarPosition(int overrideIndex = -1);

    /// Makes them all anew. With -1 each stands at its own dot, else all of them at that one.
    void UpdateOtherAvatars(int overrideIndex = -1);
    void UpdateAllAvatars();

    /// Until the next move of the player's avatar ends, however it ends.
    void LockPlayerAvatarPositionUntilAnimation() { positionLockedUntilAnimation = true; }
    bool IsAvatarAnimating(const MapAvatar& avatar) const;
    Vector3 GetDotPosition(int dotIndex) const { return retriever->GetDotPosition(dotIndex); }

    /// From beside one dot to beside the other, with input off: about 2.8 seconds.
    Routine MoveAvatar(int sourceDot, int destinationDot, Weak<MapAvatar> avatar);
    Routine MovePlayerAvatar(int sourceDot, int destinationDot);

    /// With `endWithSideAlign` it ends beside the destination rather than on it; a move shorter than one unit only
    /// calls `samePosition`.
    Routine MoveAvatar(Weak<MapAvatar> avatar, Vector3 source, Vector3 destination, bool endWithSideAlign, float time,
                       float startWait, AnimationCurve curve, std::function<void()> samePosition);

    const Weak<MapAvatar>& PlayerAvatar() const { return playerAvatar; }
    void SetFlashActive(bool active);
    void SetPlayerAvatarActive(bool active);

    static void Describe(TypeBuilder<MapAvatarController>& type);

private:
    struct Stand
    {
        Vector3 position;
        bool standsLeft = false;
    };

    /// On the side of the dot that faces the middle of the screen. None while the map has no camera.
    std::optional<Stand> StandBeside(Vector3 dotPosition, bool asPlayerAvatar) const;
    void EndMove(const Weak<MapAvatar>& avatar);

    Ref<MapAvatar> playerAvatarTemplate;
    Ref<FlashAtCurrentLevel> flashAtCurrentLevelTemplate;
    std::vector<Ref<MapAvatar>> otherAvatarTemplates;
    std::vector<Ref<ExtraAvatar>> extraAvatarTemplates;

    Ref<IDataRetriever> retriever;
    Weak<MapAvatar> playerAvatar;
    Weak<FlashAtCurrentLevel> flashAtCurrentLevel;
    std::vector<Weak<SceneObject>> otherAvatars;
    Weak<SceneObject> otherAvatarRoot;
    Weak<SceneObject> avatarRoot;
    bool positionLockedUntilAnimation = false;
    std::map<const MapAvatar*, bool> animatingAvatars;
};

} // namespace fizzmere::map
