#pragma once

#include "events/level_rush/LevelRushConfig.h"
#include "liveops/ab_tests/AbTestDefinition.h"
#include "liveops/ab_tests/AbTestListener.h"

namespace fizzmere::liveops::ab_tests {

/// A group's own level-rush rewards, in the form of the configuration's "Rewards".
struct LevelRushRewardsTestMetaData : AbTestMetaData
{
    std::vector<events::LevelRushConfig::Reward> levelRushRewards;
};

class LevelRushRewardsDefinition final : public AbTestDefinition<LevelRushRewardsTestMetaData>
{
public:
    using AbTestDefinition::AbTestDefinition;

    std::string GetConversionDescription() const override { return "No Conversion"; }
    int GetVersion() const override { return 1; }

    /// Spelled so on the backend too, where it enters the type id.
    std::string GetDisplayName() const override { return "LeveRushRewards"; }
};

/// Takes every test of its definition at once, and lets it go as soon as the backend ends it.
class LevelRushRewardsAbTestListener final : public AbTestListener<LevelRushRewardsTestMetaData>
{
public:
    /// Registers itself with the model.
    LevelRushRewardsAbTestListener(Ref<IAbTestModel> abTestModel, Ref<IAbTestDefinition> definition);

    void TestReceived(const AbTest& test) override { Model()->ActivateTest(test); }
    void TestEnded(const AbTest& test) override { Model()->DeactivateTest(test); }

    /// The group's rewards; none without an active test, or when its configuration cannot be read.
    std::optional<std::vector<events::LevelRushConfig::Reward>> GetCustomRewards() const;
};

class LevelRushRewardsTestSystem : public Object
{
public:
    explicit LevelRushRewardsTestSystem(Ref<LevelRushRewardsAbTestListener> listener) : listener(std::move(listener)) {}

    const Ref<LevelRushRewardsAbTestListener> listener;
};

struct LevelRushRewardsTestSystemBuilder
{
    static Ref<LevelRushRewardsTestSystem> Build(Ref<IAbTestModel> abTestModel);
};

} // namespace fizzmere::liveops::ab_tests
