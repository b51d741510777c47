/*
 * Builds the coin shop's A/B test around a shared model and answers from the player's test group
 * whether the new pack is on offer.
 */
#include "liveops/ab_tests/ShopCoinPacksTest.h"

namespace fizzmere::liveops::ab_tests {

ShopCoinPacksListener::ShopCoinPacksListener(Ref<IAbTestModel> abTestModel, Ref<IAbTestDefinition> definition)
    : AbTestListener(std::move(abTestModel), std::move(definition))
{
    RegisterWithModel();
}

bool ShopCoinPacksListener::GetIsNewPackActive() const
{
    const std::optional<AbTest> test = GetAbTest();
    // Without a test the answer is false, just as in the control group.
    return test && !test->group.isControlGroup;
}

Ref<ShopCoinPacksSystem> ShopCoinPacksSystemBuilder::Build(Ref<IAbTestModel> abTestModel)
{
    const auto definition = New<ShopCoinPacksDefinition>(New<MetaDataDefinitionGenerator>());
    return New<ShopCoinPacksSystem>(New<ShopCoinPacksListener>(abTestModel, definition));
}

} // namespace fizzmere::liveops::ab_tests
