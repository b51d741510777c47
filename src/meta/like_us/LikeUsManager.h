#pragma once

#include "player_state/inventory/ItemAmount.h"
#include "player_state/settings/SettingsPart.h"
#include "runtime/configuration/ConfigGetter.h"

#include <optional>
#include <string>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::accounts {
struct SocialConfig;
}

namespace fizzmere::player_state {
class IUserSettings;
}

namespace fizzmere::purchases {
class IShop;
}

namespace fizzmere::meta {

/// A free reward, once per social network, for opening the game's page there. The reward is given on the tap, before
/// the page opens; whether the player follows the page is not checked.
class LikeUsManager : public Object
{
public:
    enum class LikeUsType
    {
        Facebook = 0,
        Twitter = 1,
        Instagram = 2,
        YouTube = 3,
    };

    /// "lu": which networks have paid their reward. The flags never return to false.
    struct PersistableState : player_state::SettingsPart<PersistableState>
    {
        void MergeFromOther(const PersistableState& newest, const PersistableState*) override;

        bool facebookFreeGiftConsumed = false;
        bool twitterFreeGiftConsumed = false;
        bool instagramFreeGiftConsumed = false;
        bool youTubeFreeGiftConsumed = false;
    };

    static Ref<LikeUsManager> CreateInstance(Ref<runtime::IConfigGetter<accounts::SocialConfig>> socialConfig,
                                             Ref<purchases::IShop> shop, Ref<player_state::IUserSettings> userSettings);
    /// None before CreateInstance.
    static Ref<LikeUsManager> Instance();
    static void RegisterTypes(TypeModule& module);

    LikeUsManager(Ref<runtime::IConfigGetter<accounts::SocialConfig>> socialConfig, Ref<purchases::IShop> shop,
                  Ref<player_state::IUserSettings> userSettings);

    /// The first network not yet paid, in the order Facebook, Instagram, Twitter, YouTube; YouTube once the first
    /// three are.
    LikeUsType CurrentLikeUsType() const;
    player_state::ItemPackage CurrentSocialRewards() const;
    bool AllConsumed() const;
    /// Gives the current network's reward, marks it paid, opens its page and saves locally.
    void GiveRewardAndUpdateNextSocialNetwork();
    /// Launches the network's app with the app link when its package is installed, and opens the web link otherwise.
    static void OpenURL(const std::optional<std::string>& normalUrl, const std::optional<std::string>& appUrl,
                        const std::string& packageName);

    /// None without a section.
    std::shared_ptr<const accounts::SocialConfig> Config() const;
    PersistableState& State() const { return *state; }

private:
    Ref<runtime::IConfigGetter<accounts::SocialConfig>> socialConfig;
    Ref<purchases::IShop> shop;
    Ref<player_state::IUserSettings> userSettings;
    Ref<PersistableState> state;
};

} // namespace fizzmere::meta
