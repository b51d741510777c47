/*
 * Pays one reward per social network, one network after the other. The four persisted flags are
 * the only record of progress: the current network is worked out from them at each call, so
 * setting a flag is what moves the offer on. NetworkOf ties a network's links and reward from the
 * configuration to its flag in the state, and both the preview and the payment go through it.
 */
#include "meta/like_us/LikeUsManager.h"

#include "accounts/friends/SocialConfig.h"
#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "device/activity/ActivityAndroid.h"
#include "platform/device/UrlOpener.h"
#include "player_state/settings/UserSettingsManager.h"
#include "purchases/core/GameItemConsumers.h"
#include "purchases/core/Shop.h"

namespace fizzmere::meta {

using player_state::SettingsProviderAttribute;

namespace {

// A static inside a function is made on first use, so it does not depend on the order in which
// other globals are set up.
Ref<LikeUsManager>& TheInstance()
{
    static Ref<LikeUsManager> instance;
    return instance;
}

/// A network's links, reward and flag.
struct Network
{
    // These are references into the configuration and the state, not copies. A Network must not
    // outlive either, so callers hold the configuration's pointer in a local while they use one.
    const std::optional<std::string>& appUrl;
    const std::optional<std::string>& normalUrl;
    const std::optional<player_state::ItemPackage>& rewards;
    std::string_view packageName;
    // Refers to the flag in the state itself. Writing it through a const Network still works,
    // because const does not reach through a reference.
    bool& consumed;
};

Network NetworkOf(LikeUsManager::LikeUsType type, const accounts::SocialConfig& config,
                  LikeUsManager::PersistableState& state)
{
    using enum LikeUsManager::LikeUsType;
    switch (type)
    {
    case Facebook:
        return {config.facebookAppUrlAndroid, config.facebookNormalUrl, config.facebookRewards, "com.facebook.katana",
                state.facebookFreeGiftConsumed};
    case Instagram:
        return {config.instagramAppUrl, config.instagramNormalUrl, config.instagramRewards, "com.instagram.android",
                state.instagramFreeGiftConsumed};
    case Twitter:
        return {config.twitterAppUrl, config.twitterNormalUrl, config.twitterRewards, "com.twitter.android",
                state.twitterFreeGiftConsumed};
    // Leaves the switch so that the return below serves YouTube as well as a value outside the
    // enum.
    case YouTube: break;
    }
    return {config.youTubeAppUrl, config.youTubeNormalUrl, config.youTubeRewards, "com.youtube.android",
            state.youTubeFreeGiftConsumed};
}

} // namespace

// A flag set on either side stays set, whichever side is newer, so a merge cannot make a reward
// payable again. Facebook paid here and Twitter paid there gives both, and Instagram is next.
void LikeUsManager::PersistableState::MergeFromOther(const PersistableState& newest, const PersistableState*)
{
    facebookFreeGiftConsumed = facebookFreeGiftConsumed || newest.facebookFreeGiftConsumed;
    twitterFreeGiftConsumed = twitterFreeGiftConsumed || newest.twitterFreeGiftConsumed;
    instagramFreeGiftConsumed = instagramFreeGiftConsumed || newest.instagramFreeGiftConsumed;
    youTubeFreeGiftConsumed = youTubeFreeGiftConsumed || newest.youTubeFreeGiftConsumed;
}

void LikeUsManager::RegisterTypes(TypeModule& module)
{
    // The Json names are the keys the flags are stored under. With a changed key a stored flag
    // would no longer be found, and a paid network would be offered again.
    module.Add<PersistableState>("LikeUsManager.PersistableState")
        .Implements<player_state::IPersistableState>()
        .Attributes(SettingsProviderAttribute{"lu", false})
        .Json("fbFreebie", &PersistableState::facebookFreeGiftConsumed)
        .Json("twFreebie", &PersistableState::twitterFreeGiftConsumed)
        .Json("igFreebie", &PersistableState::instagramFreeGiftConsumed)
        .Json("ytFreebie", &PersistableState::youTubeFreeGiftConsumed);
}

Ref<LikeUsManager> LikeUsManager::CreateInstance(Ref<runtime::IConfigGetter<accounts::SocialConfig>> socialConfig,
                                                 Ref<purchases::IShop> shop,
                                                 Ref<player_state::IUserSettings> userSettings)
{
    // A second call replaces the instance; a Ref taken before it still points to the former one.
    TheInstance() = New<LikeUsManager>(std::move(socialConfig), std::move(shop), std::move(userSettings));
    return TheInstance();
}

Ref<LikeUsManager> LikeUsManager::Instance()
{
    return TheInstance();
}

LikeUsManager::LikeUsManager(Ref<runtime::IConfigGetter<accounts::SocialConfig>> socialConfig,
                             Ref<purchases::IShop> shop, Ref<player_state::IUserSettings> userSettings)
    : socialConfig(std::move(socialConfig)),
      shop(std::move(shop)),
      userSettings(std::move(userSettings)),
      state(player_state::UserSettingsManager::Get<PersistableState>())
{
    // The parameters have the members' names and were moved from above. Without "this->" the
    // checks would test the emptied parameters and throw for valid arguments.
    if (!this->socialConfig)
        throw Error(ErrorKind::ArgumentNull, "socialConfig");
    if (!this->shop)
        throw Error(ErrorKind::ArgumentNull, "shop");
    if (!this->userSettings)
        throw Error(ErrorKind::ArgumentNull, "userSettings");
}

std::shared_ptr<const accounts::SocialConfig> LikeUsManager::Config() const
{
    return socialConfig->Get();
}

// The order of the checks counts, not the enum's numbers: with only Facebook paid the result is
// Instagram (2), not Twitter (1). With all four paid it is still YouTube, so only AllConsumed
// tells that nothing is left.
LikeUsManager::LikeUsType LikeUsManager::CurrentLikeUsType() const
{
    if (!state->facebookFreeGiftConsumed)
        return LikeUsType::Facebook;
    if (!state->instagramFreeGiftConsumed)
        return LikeUsType::Instagram;
    if (!state->twitterFreeGiftConsumed)
        return LikeUsType::Twitter;
    return LikeUsType::YouTube;
}

bool LikeUsManager::AllConsumed() const
{
    return state->facebookFreeGiftConsumed && state->instagramFreeGiftConsumed && state->twitterFreeGiftConsumed &&
           state->youTubeFreeGiftConsumed;
}

player_state::ItemPackage LikeUsManager::CurrentSocialRewards() const
{
    const auto config = Config();
    // An empty package stands both for a missing configuration and for a network without a
    // configured reward.
    if (!config)
        return {};
    const Network network = NetworkOf(CurrentLikeUsType(), *config, *state);
    return network.rewards.value_or(player_state::ItemPackage{});
}

void LikeUsManager::GiveRewardAndUpdateNextSocialNetwork()
{
    const auto config = Config();
    // Without the AllConsumed test YouTube, the fallback of CurrentLikeUsType, would be paid again
    // on each call.
    if (!config || AllConsumed())
        return;
    // Looked up once, before the flag changes. After that CurrentLikeUsType names the next
    // network, and a second lookup would open the wrong page.
    const Network network = NetworkOf(CurrentLikeUsType(), *config, *state);
    const purchases::Context context{.sourceCategory = "FBlikeUsFreebie", .location = "LikeUsFreebie"};
    // Without a configured reward the loop has nothing to give, yet the network is still marked as
    // paid and its page opened.
    for (const player_state::ItemAmount& item : network.rewards.value_or(player_state::ItemPackage{}).items)
        shop->Give(purchases::InventoryGameItemConsumer::AmountOf(item.itemId, item.amount), context);
    network.consumed = true;
    OpenURL(network.normalUrl, network.appUrl, std::string(network.packageName));
    // Has to follow the change of the flag, or the saved settings would still show the network as
    // unpaid.
    userSettings->SaveLocalSettings();
}

// When neither link can be used nothing opens, and the caller is not told. An empty web link
// counts as none.
void LikeUsManager::OpenURL(const std::optional<std::string>& normalUrl, const std::optional<std::string>& appUrl,
                            const std::string& packageName)
{
    // An app link goes only to the network's own app; the opener passes on nothing but web and mail links.
    if (appUrl && device::ActivityAndroid::IsPackageInstalled(packageName))
        device::ActivityAndroid::LaunchOtherApp(packageName, appUrl);
    else if (normalUrl && !normalUrl->empty())
        platform::UrlOpener::Open(*normalUrl);
}

} // namespace fizzmere::meta
