/*
 * Registers two singleton assets, one with a path and one without, and checks when Instance gives
 * null, throws, loads or returns the object it already has.
 */
#include "runtime/assets/SingletonAsset.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::runtime {
namespace {

struct Menu : SingletonAsset<Menu>
{
    int wafers = 0;
};

struct Homeless : SingletonAsset<Homeless>
{};

using SingletonAssets = EngineTest;

TEST_F(SingletonAssets, LoadOnceAndRetryWhileMissing)
{
    TypeModule& module = TypeRegistry::Global().Module("Test");
    module.Add<Menu>("Menu")
        .Attributes(SingletonAssetPath{"Assets/[Database]/Resources/Kitchen/Menu.asset"})
        .Field("wafers", &Menu::wafers);
    module.Add<Homeless>("Homeless");
    // A missing asset gives null and is looked for again next time, but a type without a path
    // throws.
    EXPECT_FALSE(Menu::Instance());
    EXPECT_THROW(Homeless::Instance(), Error);

    // The key is the part of the registered path after Resources.
    Resources::Override("Kitchen/Menu.asset", R"({"class": "Menu", "wafers": 3})");
    const Ref<Menu> menu = Menu::Instance();
    EXPECT_EQ(menu->wafers, 3);

    // With the asset gone, the same object must still come back, so it was kept and not reloaded.
    Resources::Override("Kitchen/Menu.asset", std::nullopt);
    EXPECT_EQ(Menu::Instance().Get(), menu.Get());
}

} // namespace
} // namespace fizzmere::runtime
