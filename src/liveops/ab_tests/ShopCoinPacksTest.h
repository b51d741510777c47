#pragma once

#include "liveops/ab_tests/AbTestDefinition.h"
#include "liveops/ab_tests/AbTestListener.h"

namespace fizzmere::liveops::ab_tests {

/// Whether the coin shop offers a new pack of coins.
class ShopCoinPacksDefinition final : public AbTestDefinition<AbTestMetaData>
{
public:
    using AbTestDefinition::AbTestDefinition;

    std::string GetConversionDescription() const override { return "No Conversion"; }
    int GetVersion() const override { return 1; }
    std::string GetDisplayName() const override { return "ShopCoinPacks"; }
};

/// Takes every test of its definition at once, and lets it go as soon as the backend ends it.
class ShopCoinPacksListener final : public AbTestListener<AbTestMetaData>
{
public:
    /// Registers itself with the model.
    ShopCoinPacksListener(Ref<IAbTestModel> abTestModel, Ref<IAbTestDefinition> definition);

    void TestReceived(const AbTest& test) override { Model()->ActivateTest(test); }
    void TestEnded(const AbTest& test) override { Model()->DeactivateTest(test); }

    /// An active test outside the control group: the shop then lists "ShopItemNewPackOfCoins2Tier5" too.
    bool GetIsNewPackActive() const;
};

/// What the coin shop asks.
class ShopCoinPacksSystem : public Object
{
public:
    explicit ShopCoinPacksSystem(Ref<ShopCoinPacksListener> listener) : listener(std::move(listener)) {}

    const Ref<ShopCoinPacksListener> listener;
};

struct ShopCoinPacksSystemBuilder
{
    static Ref<ShopCoinPacksSystem> Build(Ref<IAbTestModel> abTestModel);
};

} // namespace fizzmere::liveops::ab_tests
