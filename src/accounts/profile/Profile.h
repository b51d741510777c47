#pragma once

#include "core/json/JsonTree.h"
#include "runtime/json/JsonSerializer.h"

#include <string>

// The player's name and avatar, as other players see them.

namespace fizzmere::cloud {
struct AvatarDTO;
struct ProfileDTO;
} // namespace fizzmere::cloud

namespace fizzmere::accounts {

struct AvatarFeatures
{
    std::string frame;
};

struct Avatar
{
    static Avatar From(const cloud::AvatarDTO& avatar);

    template <class T>
    runtime::Decoded<T> GetAvatarFeatures() const
    {
        return runtime::JsonSerializer::HashtableToObject<T>(features);
    }

    AvatarFeatures DefaultFeatures() const;

    std::string id;

    /// "game" for one of the game's own, "facebook" for the player's portrait there.
    std::string type;
    Ref<JsonMap> features = New<JsonMap>();
};

/// What other players see of the player. A default one stands for no profile.
struct Profile
{
    static Profile From(const cloud::ProfileDTO& profile);

    bool IsValid() const { return !id.empty(); }

    std::string ToString() const;

    static void RegisterTypes(TypeModule& module);

    std::string id;
    std::string name;
    Avatar avatar;
    std::string country;
    std::string userId;
    std::string deviceId;
    Ref<JsonMap> publicData = New<JsonMap>();
};

} // namespace fizzmere::accounts
