#pragma once

#include "analytics/client/IAnalytics.h"
#include "cloud/request/TargetingParameters.h"

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::player_state {
class IInventoryService;
class IUserSettings;
} // namespace fizzmere::player_state

namespace fizzmere::level {
class IMainProgression;
}

namespace fizzmere::ads {
class IInterstitialPresenterDataProvider;
}

namespace fizzmere::analytics {
class IPersistableAttributionCache;
}

namespace fizzmere::liveops {
class FeatureManager;
}

namespace fizzmere::game {

/// The ids of the activated feature instances, comma-separated, in the feature manager's order.
class AllActiveFeatureInstancesStatefulParameter : public analytics::IStatefulParameter
{
public:
    explicit AllActiveFeatureInstancesStatefulParameter(Ref<liveops::FeatureManager> featureManager)
        : featureManager(std::move(featureManager))
    {}

    const Ref<liveops::FeatureManager>& FeatureManager() const { return featureManager; }

    Any GetValue() const override;
    std::string GetName() const override { return "AllActiveFeatureInstances"; }
    std::string GetDescription() const override
    {
        return "A comma-separated list of all the user's currently active feature instances.";
    }
    const Type& GetValueType() const override;

    bool operator==(const AllActiveFeatureInstancesStatefulParameter& other) const
    {
        return featureManager == other.featureManager;
    }
    std::string ToString() const override;

private:
    Ref<liveops::FeatureManager> featureManager;
};

/// The feature type of each activated instance, comma-separated, so a type with two instances is listed twice.
class AllActiveFeatureTypesStatefulParameter : public analytics::IStatefulParameter
{
public:
    explicit AllActiveFeatureTypesStatefulParameter(Ref<liveops::FeatureManager> featureManager)
        : featureManager(std::move(featureManager))
    {}

    const Ref<liveops::FeatureManager>& FeatureManager() const { return featureManager; }

    Any GetValue() const override;
    std::string GetName() const override { return "AllActiveFeatureTypes"; }
    std::string GetDescription() const override
    {
        return "A comma-separated list of all the user's currently active types of features.";
    }
    const Type& GetValueType() const override;

    bool operator==(const AllActiveFeatureTypesStatefulParameter& other) const
    {
        return featureManager == other.featureManager;
    }
    std::string ToString() const override;

private:
    Ref<liveops::FeatureManager> featureManager;
};

/// The player's lives, read afresh whenever the analytics collect the player's state.
class UserLivesStatefulParameter : public analytics::IStatefulParameter
{
public:
    explicit UserLivesStatefulParameter(Ref<player_state::IInventoryService> inventoryService)
        : inventoryService(std::move(inventoryService))
    {}

    const Ref<player_state::IInventoryService>& InventoryService() const { return inventoryService; }

    Any GetValue() const override;
    std::string GetName() const override { return "UserLives"; }
    std::string GetDescription() const override { return "The amount of lives the user has."; }
    const Type& GetValueType() const override;

    /// Equal when both read the same inventory.
    bool operator==(const UserLivesStatefulParameter& other) const
    {
        return inventoryService == other.inventoryService;
    }
    std::string ToString() const override;

private:
    Ref<player_state::IInventoryService> inventoryService;
};

/// Gives the backend the player's level, paying status, count of interstitials shown and install attribution. The
/// boot registers it with no targeting handler, so none of it is sent.
class PuzzleTargetingParametersProvider : public cloud::ITargetingParametersProvider
{
public:
    PuzzleTargetingParametersProvider(Ref<level::IMainProgression> mainProgression,
                                      Ref<player_state::IUserSettings> userSettings,
                                      Ref<ads::IInterstitialPresenterDataProvider> interstitials,
                                      Ref<analytics::IPersistableAttributionCache> attribution)
        : mainProgression(std::move(mainProgression)),
          userSettings(std::move(userSettings)),
          interstitials(std::move(interstitials)),
          attribution(std::move(attribution))
    {}

    /// The attribution's keys only once one was received.
    Ref<JsonMap> GetAdditionalTargetingParameters() const override;
    virtual bool IsPayingUser() const;

private:
    Ref<level::IMainProgression> mainProgression;
    Ref<player_state::IUserSettings> userSettings;
    Ref<ads::IInterstitialPresenterDataProvider> interstitials;
    Ref<analytics::IPersistableAttributionCache> attribution;
};

/// Registers the game's own stateful parameters with the analytics.
foundation::SystemBuilder StatefulParametersSystemComposer();

} // namespace fizzmere::game
