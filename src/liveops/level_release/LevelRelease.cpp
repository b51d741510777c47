/*
 * Keeps the highest released level number in the player's saved state and offers it as the cap of
 * the main progression. An activation makes LevelRelease read the active instance's metadata
 * through the data provider and raise the stored number if the new one is higher. The number is
 * read from that state, not from the running release, so it outlasts the release. The builder at
 * the end wires these parts together with the handler and the refresher.
 */
#include "liveops/level_release/LevelRelease.h"

#include "foundation/boot/SystemBuilder.h"
#include "level/data/LevelDatabaseCollection.h"
#include "liveops/level_release/LevelReleaseActivationRefresher.h"
#include "liveops/level_release/LevelReleaseFeatureActivation.h"
#include "player_state/settings/IUserSettings.h"

namespace fizzmere::liveops {

Ref<LevelReleaseTypeCustomData> LevelReleaseFeatureDataProvider::GetTypeCustomData()
{
    return featureManager->GetFeatureTypeCustomData<LevelReleaseTypeCustomData>(featureHandler);
}

Ref<LevelReleaseFeatureMetaData> LevelReleaseFeatureDataProvider::GetFeatureMetaData()
{
    const IFeatureManager::ActivatedInstance instance = featureManager->GetActivatedFeature(featureHandler);
    return instance
               ? featureManager->GetFeatureInstanceMetaData<LevelReleaseFeatureMetaData>(instance->GetFeatureData())
               : nullptr;
}

LevelRelease::LevelRelease(Ref<ILevelReleaseFeatureActivation> activation,
                           Ref<player_state::IUserSettings> userSettings,
                           Ref<ILevelReleaseFeatureDataProvider> dataProvider)
    : userSettings(std::move(userSettings)), dataProvider(std::move(dataProvider))
{
    activation->FeatureActivated.Subscribe(
        this, [this](const IFeatureManager::ActivatedInstance&) { UpdateMaxAvailableHumanNumber(); });
    // Covers a release that was already active before the subscription above, for which no event
    // may come.
    UpdateMaxAvailableHumanNumber();
}

int LevelRelease::GetMaxAvailableHumanNumber()
{
    const Ref<LevelReleaseTypeCustomData> state = dataProvider->GetTypeCustomData();
    return state ? state->lastKnownMaxAvailableHumanLevelNumber : 0;
}

void LevelRelease::UpdateMaxAvailableHumanNumber()
{
    if (const Ref<LevelReleaseFeatureMetaData> metaData = dataProvider->GetFeatureMetaData())
        UpdateMaxAvailableHumanNumber(metaData->MaxAvailableHumanNumber());
}

void LevelRelease::UpdateMaxAvailableHumanNumber(int humanNumber)
{
    const Ref<LevelReleaseTypeCustomData> state = dataProvider->GetTypeCustomData();
    // With 120 stored, a release of 100 or 120 changes nothing and saves nothing, while 150 is
    // stored and saved. Without a state there is nowhere to keep the number, and it is dropped.
    if (!state || state->lastKnownMaxAvailableHumanLevelNumber >= humanNumber)
        return;
    state->lastKnownMaxAvailableHumanLevelNumber = humanNumber;
    userSettings->SaveLocalSettings();
}

foundation::SystemBuilder LevelReleaseSystemBuilder()
{
    return [](Ref<IFeatureManager> featureManager, Ref<player_state::IUserSettings> userSettings,
              Ref<ILevelReleaseSyncEventProvider> syncEventProvider, Ref<level::ILevelDatabaseCollection> databases) {
        const auto mainLevels = New<level::LevelDatabaseGetter>(databases, map::MapIdentifier::Main);
        const auto handler = New<LevelReleaseFeatureHandler>(mainLevels, featureManager);
        // The handler is registered before LevelRelease is made, because that constructor already
        // asks the manager for this handler's state and active instance.
        featureManager->RegisterFeatureHandler(handler);
        const auto activation = New<LevelReleaseFeatureActivation>(featureManager, handler, userSettings);
        const auto dataProvider = New<LevelReleaseFeatureDataProvider>(featureManager, handler);
        const auto levelRelease = New<LevelRelease>(activation, userSettings, dataProvider);
        const auto refresher = New<LevelReleaseActivationRefresher>(activation, syncEventProvider);
        // Neither published service refers to the refresher, so it is handed over separately with
        // Keep.
        return foundation::Publish<level::ILevelAmountProvider, ILevelReleaseFeatureActivation>(
                   New<MainProgressionLevelAmountProvider>(levelRelease), activation)
            .Keep(refresher);
    };
}

} // namespace fizzmere::liveops
