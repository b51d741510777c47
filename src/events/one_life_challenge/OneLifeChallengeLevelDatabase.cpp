/*
 * Picks the level set of the active challenge from its instance id and derives level results from
 * the challenge's progress. Reads and saves go through the OneLifeChallengeManager, looked up on
 * each call. Without that manager, levels come from set 0, none counts as completed and Save does
 * nothing.
 */
#include "events/one_life_challenge/OneLifeChallengeLevelDatabase.h"

#include "core/Checked.h"
#include "core/text/Unicode.h"
#include "core/types/TypeBuilder.h"
#include "events/one_life_challenge/OneLifeChallengeManager.h"
#include "level/data/LevelStub.h"

#include <cstdlib>

namespace fizzmere::events {

using level::LevelAccomplishment;
using level::LevelProxy;

namespace {

Ref<OneLifeChallengeManager> Manager()
{
    return liveops::FeatureManager::Instance() ? liveops::FeatureManager::GetFeatureHandler<OneLifeChallengeManager>()
                                               : nullptr;
}

} // namespace

void OneLifeChallengeLevelDatabase::Describe(TypeBuilder<OneLifeChallengeLevelDatabase>& type)
{
    type.Name("Fizzmere.OneLifeChallengeLevelDatabase").Base<level::LevelDatabase>();
}

int OneLifeChallengeLevelDatabase::SetIndexForInstance(const std::string& instanceId, int sets)
{
    // With 3 sets, a hash of -7 leaves -1 and picks set 1. The number of sets enters the result,
    // so changing it can move a running instance to another set.
    const std::int32_t hash = DeterministicStringHash(instanceId);
    // The remainder lies strictly between -sets and sets, so its absolute value cannot overflow.
    return sets > 0 ? std::abs(hash % sets) : hash;
}

LevelProxy OneLifeChallengeLevelDatabase::GetLevel(int index) const
{
    int set = 0;
    if (const auto manager = Manager())
        if (const auto instance = liveops::FeatureManager::Instance()->GetActivatedFeature(manager))
            set = SetIndexForInstance(instance->Id(), static_cast<int>(levelStubs.size()));
    // The path has two steps: the set is the top-level entry, and the index counts levels inside
    // it.
    return LevelProxy(*this, {set}).CreateChildProxy(index);
}

void OneLifeChallengeLevelDatabase::Save()
{
    if (const auto manager = Manager())
        manager->Save();
}

LevelAccomplishment* OneLifeChallengeLevelDatabase::GetLevelData(bool, const LevelProxy&)
{
    return nullptr;
}

std::optional<LevelAccomplishment> OneLifeChallengeLevelDatabase::ReadLevelData(const LevelProxy& level)
{
    const auto manager = Manager();
    // With a farthest level of 2, levels 0 to 2 read as 1 point and level 3 as 0; -1 leaves them
    // all at 0.
    const int farthest = manager ? manager->FarthestCompletedLevel() : -1;
    return LevelAccomplishment{.stars = 0, .points = farthest >= level.Index() ? 1 : 0};
}

} // namespace fizzmere::events
