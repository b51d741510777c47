/*
 * Answers the avatars' questions from the game's managers, settings and map streamer. The first
 * class covers what a single avatar needs: account, images and VIP state. The second adds what the
 * controller needs: the root, dot positions, the movement curve and the lists of other players.
 * Most answers are looked up again on each call, so a changed account or VIP state shows at the
 * next refresh.
 */
#include "map/avatars/MapAvatarDataRetrievers.h"

#include "accounts/account/IAccount.h"
#include "events/level_dash/LevelDashManager.h"
#include "foundation/boot/ManagerRepository.h"
#include "game/boot/providers/LevelDashProviders.h"
#include "level/data/MainProgressionManager.h"
#include "level/data/VisualSettings.h"
#include "map/avatars/UserImages.h"
#include "map/streaming/MapStreamer.h"
#include "player_state/settings/PublicUserSettings.h"
#include "player_state/settings/UserSettingsManager.h"
#include "purchases/vip/VipManager.h"
#include "ui/panels/UIScrollablePanel.h"

namespace fizzmere::map {

using foundation::ManagerRepository;

std::optional<accounts::CloudUser> MapAvatarDataRetriever::GetCachedMe() const
{
    return Account()->GetCloudUser();
}

std::string MapAvatarDataRetriever::GetCloudDeviceId() const
{
    const std::optional<accounts::CloudDevice> device = Account()->GetCloudDevice();
    return device ? device->cloudId : std::string();
}

Ref<IUserImagesUpdater> MapAvatarDataRetriever::UserImagesUpdater() const
{
    return ManagerRepository::Get<IUserImagesUpdater>();
}

Ref<accounts::IAccount> MapAvatarDataRetriever::Account() const
{
    return ManagerRepository::Get<accounts::IAccount>();
}

bool MapAvatarDataRetriever::IsPlayerVIP() const
{
    // Without a VIP manager the player counts as not VIP.
    const Ref<purchases::VipManager> vip = purchases::VipManager::Instance();
    return vip && vip->UserIsVip();
}

bool MapAvatarDataRetriever::GetVIPStatusForCloudUser(const std::optional<accounts::CloudUser>& user) const
{
    if (!user)
        return false;
    // A friend's public settings may not be at hand; the badge then stays off.
    const auto settings = player_state::UserSettingsManager::GetFriend<player_state::PublicUserSettings>(*user);
    return settings && settings->userIsVip;
}

MapAvatarControllerDataRetriever::MapAvatarControllerDataRetriever(Weak<MapStreamer> mapStreamer,
                                                                   std::function<int()> getFarthestUnlockedLevel,
                                                                   bool canShowOtherAvatars)
    : mapStreamer(std::move(mapStreamer)),
      getFarthestUnlockedLevelFunction(std::move(getFarthestUnlockedLevel)),
      canShowOtherAvatars(canShowOtherAvatars)
{
    // The list is built once, around the manager found at this moment, and serves for the life of
    // this retriever.
    avatarLists.push_back(New<game::MainMapLevelDashAvatarsInfoProvider>(events::LevelDashManager::Find()));
}

Weak<SceneObject> MapAvatarControllerDataRetriever::GetAvatarRoot() const
{
    // The streamer is held weakly, so it has to be alive whenever the controller asks for the root
    // or for a dot.
    return mapStreamer->ScrollPanel()->ScrollRoot();
}

AnimationCurve MapAvatarControllerDataRetriever::GetMovementCurve() const
{
    return level::MapVisualSettings::Instance()->avatarMoveCurve;
}

Vector3 MapAvatarControllerDataRetriever::GetDotPosition(int dotIndex) const
{
    // Must be in the space of the scroll root returned above, since the controller uses it as a
    // local position there.
    return mapStreamer->GetDotPosition(dotIndex);
}

int MapAvatarControllerDataRetriever::GetDotIndexForCloudUser(const std::optional<accounts::CloudUser>& user) const
{
    if (!user)
        return -1;
    const auto progress =
        player_state::UserSettingsManager::GetFriend<level::MainProgressionManager::PublicState>(*user);
    // Gives -1 both for no user and for a user whose progress is not known, so callers must check
    // for it before using the result as a dot.
    return progress ? progress->latestUnlockedIndex : -1;
}

} // namespace fizzmere::map
