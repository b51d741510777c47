#pragma once

#include "map/avatars/MapAvatarController.h"

namespace fizzmere::map {

class MapStreamer;

/// Answers what a single avatar asks, from the account and the settings of the moment.
class MapAvatarDataRetriever : public virtual MapAvatar::IDataRetriever
{
public:
    std::optional<accounts::CloudUser> GetCachedMe() const override;
    std::string GetCloudDeviceId() const override;
    Ref<IUserImagesUpdater> UserImagesUpdater() const override;
    Ref<accounts::IAccount> Account() const override;
    bool IsPlayerVIP() const override;
    bool GetVIPStatusForCloudUser(const std::optional<accounts::CloudUser>& user) const override;
};

/// What a map's avatars ask. Everything is read when it is asked, so a change shows at the next update.
class MapAvatarControllerDataRetriever : public MapAvatarDataRetriever, public MapAvatarController::IDataRetriever
{
public:
    /// `canShowOtherAvatars`: the main map shows the other members of the player's level dash group; event maps
    /// show no one else.
    MapAvatarControllerDataRetriever(Weak<MapStreamer> mapStreamer, std::function<int()> getFarthestUnlockedLevel,
                                     bool canShowOtherAvatars);

    Weak<SceneObject> GetAvatarRoot() const override;
    int GetFarthestUnlockedLevel() const override { return getFarthestUnlockedLevelFunction(); }
    bool CanShowOtherAvatars() const override { return canShowOtherAvatars; }
    AnimationCurve GetMovementCurve() const override;
    std::optional<std::vector<Ref<MapAvatarController::IAvatarsInfoProvider>>> GetAvatarsList() const override
    {
        return avatarLists;
    }

    /// An index beyond either end gives the dot at that end.
    Vector3 GetDotPosition(int dotIndex) const override;

    /// -1 without a user or their progress.
    int GetDotIndexForCloudUser(const std::optional<accounts::CloudUser>& user) const;

private:
    std::vector<Ref<MapAvatarController::IAvatarsInfoProvider>> avatarLists;
    Weak<MapStreamer> mapStreamer;
    std::function<int()> getFarthestUnlockedLevelFunction;
    bool canShowOtherAvatars;
};

} // namespace fizzmere::map
