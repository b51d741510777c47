#pragma once

#include "accounts/google/GoogleExternalAccount.h"

// The portrait of a player signed in with Google, as the friends and profile views show it.

namespace fizzmere {
class Texture;
}

namespace fizzmere::content {
class IUrlCacher;
}

namespace fizzmere::accounts {

class IAccount;

namespace GooglePortraits {

struct User
{
    std::string Id;
};

} // namespace GooglePortraits

/// The Google profile picture of the signed-in player, downloaded once and kept in the cache. Nobody else's.
class ImageRepository : public Object
{
public:
    ImageRepository(Ref<IAccount> account, Ref<IGoogleSynchronizationFacade> google, Ref<content::IUrlCacher> cacher);

    /// Only for the player's own external user id, and only while a Google user is stored.
    std::optional<std::string> GetImageUrl(const GooglePortraits::User& user) const;

    /// No texture when there is no address or the download failed.
    Routine GetImageForUser(GooglePortraits::User user, Ref<EnumeratorResult<Ref<Texture>>> result);

private:
    Ref<IAccount> account;
    Ref<IGoogleSynchronizationFacade> google;
    Ref<content::IUrlCacher> cacher;
};

/// Registers the portraits of type "google", the player's picture or a stock portrait for the id.
foundation::SystemBuilder GooglePortraitsSystemBuilder();

} // namespace fizzmere::accounts
