#pragma once

#include "core/object/Event.h"

#include <optional>
#include <string>

// Stops the synchronization of the player's settings while this app is too old for their cloud copy.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::cloud {
class ICloudResponse;
}

namespace fizzmere::player_state {

class IUserSettingsProvider;

struct CompatibilityStatus
{
    bool IsSynchronizationEnabled() const { return !requiredApplicationVersion; }

    /// Set while this app is too old for the player's cloud document.
    std::optional<std::string> requiredApplicationVersion;
};

class IUserSettingsStatus : public virtual Object
{
public:
    Event<const CompatibilityStatus&> CompatibilityStatusUpdated;

    virtual CompatibilityStatus GetCompatibilityStatus() const = 0;
};

/// Remembers, across restarts, that the backend has asked for a newer app.
class CompatibilityHandler : public IUserSettingsStatus
{
public:
    explicit CompatibilityHandler(Ref<IUserSettingsProvider> provider);

    CompatibilityStatus GetCompatibilityStatus() const override { return status; }

    void UpdateState(const cloud::ICloudResponse& response);

    /// Lifts the block when the app is new enough by now, and otherwise reminds the player.
    void CheckApplicationVersion(const std::string& versionName);
    void OnLogout() { Require(std::nullopt); }

    static void RegisterTypes(TypeModule& module);

private:
    void Require(std::optional<std::string> version);

    Ref<IUserSettingsProvider> provider;
    CompatibilityStatus status;
};

} // namespace fizzmere::player_state
