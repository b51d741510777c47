/*
 * Picks the animation speeds for a level and the match size cap for a level number. The speed
 * choice turns a level into a progress number, compares that with two thresholds from the
 * configuration, and returns one of three entries held by the settings asset. The cap depends only
 * on the unlock levels stored in its own object. Both run from the highest threshold down, so the
 * first one that matches decides.
 */
#include "level/data/ExperienceSettings.h"

#include "core/types/TypeRegistry.h"
#include "foundation/boot/ManagerRepository.h"
#include "level/data/MainProgressionManager.h"
#include "runtime/configuration/ConfigurationRepository.h"

namespace fizzmere::level {

void ExperienceSettings::RegisterTypes(TypeModule& module)
{
    // The configuration type is bound with Json keys, while the types below use Field names. The
    // keys are capitalized unlike the members, so neither can be derived from the other.
    module.Add<ExperienceConfig>("ExperienceConfig")
        .Attributes(runtime::ConfigProviderAttribute{"ExperienceConfig"})
        .Json("MediumSpeedAtLevel", &ExperienceConfig::mediumSpeedAtLevel)
        .Json("HighSpeedAtLevel", &ExperienceConfig::highSpeedAtLevel)
        .Json("FixedFirstFreebies", &ExperienceConfig::fixedFirstFreebies);
    module.Add<Entry>("ExperienceSettings.Entry")
        .Field("collectGoalFlyDuration", &Entry::collectGoalFlyDuration)
        .Field("mergeSpeedScale", &Entry::mergeSpeedScale)
        .Field("boardEstablishSpeedScale", &Entry::boardEstablishSpeedScale);
    module.Add<ExperienceSettings>("ExperienceSettings")
        .Attributes(runtime::SingletonAssetPath{"Assets/[Database]/Resources/ExperienceSettings.asset"})
        .Field("slow", &ExperienceSettings::slow)
        .Field("medium", &ExperienceSettings::medium)
        .Field("fast", &ExperienceSettings::fast);
    module.Add<UserExperienceSettings>("UserExperienceSettings")
        .Field("rocketUnlockLevel", &UserExperienceSettings::rocketUnlockLevel)
        .Field("bombUnlockLevel", &UserExperienceSettings::bombUnlockLevel)
        .Field("magicUnlockLevel", &UserExperienceSettings::magicUnlockLevel);
}

// The result refers to a member of this object, so it must not outlive the settings. Thresholds
// are fetched on every call rather than kept here.
const ExperienceSettings::Entry& ExperienceSettings::GetAppropriateForLevel(const LevelProxy& level) const
{
    const auto config =
        foundation::ManagerRepository::Get<runtime::IConfigurationManager>()->GetConfig<ExperienceConfig>();
    const int progress = Is<MainLevelDatabase>(level.LevelCollection())
                             ? level.HumanNumber()
                             : MainProgressionManager::Instance()->GetFarthestUnlockedLevelIndex();
    // Both comparisons are strict. With the default thresholds 15 and 100, progress 15 is still
    // slow, 16 to 100 is medium, and 101 is the first fast value.
    if (progress > config->highSpeedAtLevel)
        return fast;
    return progress > config->mediumSpeedAtLevel ? medium : slow;
}

// With the default unlock levels 2, 3 and 4, level 1 gives 4, level 2 gives 5, level 3 gives 7,
// and level 4 onwards gives 9. The checks rely on the unlock levels rising in that order.
int UserExperienceSettings::FindMaxMatchGroupSize(int levelNumber) const
{
    if (levelNumber < 1)
        return 0;
    if (levelNumber >= magicUnlockLevel)
        return 9;
    if (levelNumber >= bombUnlockLevel)
        return 7;
    return levelNumber >= rocketUnlockLevel ? 5 : 4;
}

} // namespace fizzmere::level
