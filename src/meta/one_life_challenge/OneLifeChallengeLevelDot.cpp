/*
 * Shows a level of the one-life challenge on its map. The dot stores only its level id and asks
 * the challenge manager for progress at each query, so it cannot hold an outdated result, but its
 * look changes only when UpdateUI runs.
 */
#include "meta/one_life_challenge/OneLifeChallengeLevelDot.h"

#include "core/types/TypeBuilder.h"
#include "events/one_life_challenge/OneLifeChallengeLevelDatabase.h"
#include "events/one_life_challenge/OneLifeChallengeManager.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::meta {

namespace {

// Null while there is no FeatureManager, so callers check the result before use.
Ref<events::OneLifeChallengeManager> Manager()
{
    return liveops::FeatureManager::Instance()
               ? liveops::FeatureManager::GetFeatureHandler<events::OneLifeChallengeManager>()
               : nullptr;
}

// Level ids are compared from 0, so -1 means that nothing is won: dot 0 is then unlocked and no
// dot is completed.
int FarthestCompleted()
{
    const auto manager = Manager();
    return manager ? manager->FarthestCompletedLevel() : -1;
}

} // namespace

void OneLifeChallengeLevelDot::Describe(TypeBuilder<OneLifeChallengeLevelDot>& type)
{
    type.Name("OneLifeChallengeLevelDot")
        .Base<map::MapDotBase>()
        .Field("lvlNumber", &OneLifeChallengeLevelDot::lvlNumber)
        .Field("enabledRoot", &OneLifeChallengeLevelDot::enabledRoot)
        .Field("disabledRoot", &OneLifeChallengeLevelDot::disabledRoot)
        .Field("completedRoot", &OneLifeChallengeLevelDot::completedRoot)
        .Field("scalePivot", &OneLifeChallengeLevelDot::scalePivot)
        .Field("objectiveIcon", &OneLifeChallengeLevelDot::objectiveIcon);
}

bool OneLifeChallengeLevelDot::IsUnlocked() const
{
    // With level 2 the farthest completed, dots 0 to 3 are unlocked and dots 0 to 2 completed.
    return FarthestCompleted() + 1 >= levelId;
}

bool OneLifeChallengeLevelDot::IsCompleted() const
{
    return FarthestCompleted() >= levelId;
}

void OneLifeChallengeLevelDot::SetLevelId(int value)
{
    levelId = value;
    UpdateUI();
}

level::LevelProxy OneLifeChallengeLevelDot::LevelProxy() const
{
    const auto manager = Manager();
    const auto database = manager ? manager->OneLifeChallengeLevelDatabase() : nullptr;
    return database ? database->GetLevel(levelId) : level::LevelProxy::Invalid;
}

void OneLifeChallengeLevelDot::UpdateUI()
{
    ShowLevelState(LevelProxy(), lvlNumber, enabledRoot, disabledRoot, completedRoot);
}

} // namespace fizzmere::meta
