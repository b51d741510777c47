/*
 * Wires the hard-levels parts together and answers whether a level is hard. The builder registers
 * the handler with the feature manager, builds the activation on both, and then builds the popups,
 * timers and difficulty modifier on that one activation. A difficulty query runs from the modifier
 * through HardLevels to the activation's range lookup, while the activation's change event is
 * raised again on HardLevels for its own subscribers.
 */
#include "liveops/hard_levels/HardLevels.h"

#include "core/types/TypeRegistry.h"
#include "foundation/boot/SystemBuilder.h"
#include "level/data/LevelDatabaseCollection.h"
#include "level/data/MainProgressionManager.h"
#include "liveops/features/IFeatureManager.h"
#include "liveops/hard_levels/HardLevelsActivation.h"
#include "liveops/hard_levels/HardLevelsFeatureHandler.h"
#include "liveops/hard_levels/HardLevelsPopups.h"
#include "liveops/hard_levels/HardLevelsTimer.h"
#include "liveops/hard_levels/HardLevelsViews.h"
#include "map/popups/MapPopupManager.h"
#include "player_state/settings/IUserSettings.h"
#include "runtime/configuration/ConfigGetter.h"

namespace fizzmere::liveops::hard_levels {

// Subscribes through this->activation, since the parameter has been moved from and is empty by
// now.
HardLevels::HardLevels(Ref<IHardLevelsActivation> activation) : activation(std::move(activation))
{
    this->activation->OnHardLevelsChanged.Subscribe(this, [this] { OnHardLevelsChanged.Raise(); });
}

// The whole range counts, not just its ends. Expiry is not tested here, so a level stays hard
// until its instance is deactivated.
bool HardLevels::IsLevelHard(const level::LevelProxy& level)
{
    return activation->GetActivationDataForLevelInRange(level, RangeMatchFilter::Any) != nullptr;
}

void RegisterHardLevelsTypes(TypeModule& module)
{
    HardLevelsFeatureHandler::RegisterTypes(module);
    module.Add<DifficultyConfig>("DifficultyConfig")
        .Attributes(runtime::ConfigProviderAttribute{"DifficultyConfig"})
        .Json("ShowLevelDifficulty", &DifficultyConfig::showLevelDifficulty);
    RegisterHardLevelsViewTypes(module);
    RegisterHardLevelsPopupTypes(module);
    HardLevelsTimer::RegisterTypes(module);
}

foundation::SystemBuilder HardLevelsSystemBuilder()
{
    return [](Ref<level::IMainProgression> mainProgression, Ref<IFeatureManager> featureManager,
              Ref<map::IMapPopupManager> mapPopups, Ref<runtime::IConfigurationGetterFactory> configurations,
              Ref<player_state::IUserSettings> userSettings, Ref<level::ILevelDifficultyModifiersRegistry> modifiers,
              Ref<level::ILevelDatabaseCollection> databases) {
        const auto difficultyConfig = configurations->GetConfiguration<DifficultyConfig>();
        const auto mainLevels = New<level::LevelDatabaseGetter>(databases, map::MapIdentifier::Main);
        // The same handler object goes to the feature manager and to the activation, which passes
        // it back to the manager to ask for its own features.
        const auto handler = New<HardLevelsFeatureHandler>(mainLevels);
        featureManager->RegisterFeatureHandler(handler);
        const auto controllers = New<ControllersFactory>(New<AssetModel>());
        const auto activation = New<HardLevelsActivation>(featureManager, handler, userSettings, mainProgression);
        const auto popups =
            New<HardLevelsPopups>(mapPopups, mainProgression, activation, difficultyConfig, controllers);
        const auto timers = HardLevelsTimerController::CreateInstance(activation, mainProgression);
        // One object serves both the modifier and the published system, so the level databases and
        // other users get the same answer.
        const auto hardLevels = New<HardLevels>(activation);
        modifiers->Register(New<HardLevelsLevelDifficultyModifier>(hardLevels));
        // The timers are not published under an interface, so Keep holds on to them after this
        // function's local reference is gone.
        return foundation::Publish<HardLevelsSystem, IHardLevelsActivation, IHardLevelsPopups>(
                   HardLevelsSystem{hardLevels, handler}, activation, popups)
            .Keep(timers);
    };
}

} // namespace fizzmere::liveops::hard_levels
