#pragma once

#include "accounts/profile/Profile.h"

#include <vector>

namespace fizzmere::accounts {

/// The asset from which a first profile is drawn at random.
class DefaultProfileData : public Object
{
public:
    std::string GetDefaultProfileName() const;
    Avatar GetDefaultProfileAvatar() const;

    static void Describe(TypeBuilder<DefaultProfileData>& type);

private:
    std::string defaultProfileAvatarType = "game";
    std::vector<std::string> defaultProfileAvatarIds;
    std::vector<std::string> defaultProfileNames;
};

} // namespace fizzmere::accounts
