#pragma once

#include <string>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::cloud {
struct BasicCloudUserDTO;
struct CloudUserDTO;
} // namespace fizzmere::cloud

namespace fizzmere::accounts {

/// A user of the backend: the player, a friend, or somebody on a leaderboard.
struct CloudUser
{
    static CloudUser From(const cloud::BasicCloudUserDTO& user);
    static CloudUser From(const cloud::CloudUserDTO& user);

    /// The display name up to its first blank, cut to this many UTF-16 units.
    std::string GetFirstName(int maxLength) const;

    static void RegisterTypes(TypeModule& module);

    std::string cloudId;
    std::string externalId;
    std::string accountType;
    std::string displayName;

    /// Only the player's own user has one. It signs their requests; never log it.
    std::string authSecret;
    bool pushEnabled = false;
};

} // namespace fizzmere::accounts
