#include "liveops/ab_tests/LevelRushRewardsTest.h"

namespace fizzmere::liveops::ab_tests {

LevelRushRewardsAbTestListener::LevelRushRewardsAbTestListener(Ref<IAbTestModel> abTestModel,
                                                               Ref<IAbTestDefinition> definition)
    : AbTestListener(std::move(abTestModel), std::move(definition))
{
    RegisterWithModel();
}

std::optional<std::vector<events::LevelRushConfig::Reward>> LevelRushRewardsAbTestListener::GetCustomRewards() const
{
    if (!IsTestActive())
        return std::nullopt;
    const std::optional<LevelRushRewardsTestMetaData> metaData = GetMetaData();
    if (!metaData)
        return std::nullopt;
    return metaData->levelRushRewards;
}

Ref<LevelRushRewardsTestSystem> LevelRushRewardsTestSystemBuilder::Build(Ref<IAbTestModel> abTestModel)
{
    const auto definition = New<LevelRushRewardsDefinition>(New<MetaDataDefinitionGenerator>());
    return New<LevelRushRewardsTestSystem>(New<LevelRushRewardsAbTestListener>(abTestModel, definition));
}

} // namespace fizzmere::liveops::ab_tests
