/*
 * Loads components, data assets and interface implementations from a small in-memory bundle, and
 * checks which misses give null and which throw. The fixture registers its own types, so that the
 * class names in the bundle can be found.
 */
#include "runtime/assets/AssetLoader.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "engine/resources/AssetBundle.h"
#include "runtime/assets/AssetModelManifest.h"
#include "tests/support/Bundles.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::runtime {
namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

struct IBadge : virtual Object
{};
struct GoldBadge : Component, IBadge
{};
struct BadgeData : IBadge
{};

struct AssetLoaderTest : EngineTest
{
    AssetLoaderTest()
    {
        TypeModule& module = TypeRegistry::Global().Game();
        module.AddInterface<IBadge>("Test.IBadge");
        module.Add<GoldBadge>("Test.GoldBadge").Base<Component>().Implements<IBadge>();
        module.Add<BadgeData>("Test.BadgeData").Implements<IBadge>();
    }

    // Member initialisers run before the constructor body, so the bundle is opened before the
    // types are registered. Its class names have to be resolved later, when an asset is asked for.
    const Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(ZipBundle({
        {"Badges/Gold.template", R"({"GoldBadge": {}})"},
        {"Bare.template", "{}"},
        {"Data.asset", R"({"class": "BadgeData"})"},
    }));
};

TEST_F(AssetLoaderTest, LoadsByBareNameAndHandsOutTheTemplateItself)
{
    Weak<SceneObject> modified;
    // Folder and extension are dropped: the asset lies under Badges, yet the name Gold finds it.
    const auto badge = AssetLoader::GetAsset<GoldBadge>(*bundle, "Some/Folder/Gold.template",
                                                        [&](SceneObject& blueprint) { modified = blueprint; });
    // The callback gets the template and no copy, so its changes show in whatever is loaded from
    // it later.
    EXPECT_TRUE(modified->IsTemplate());
    EXPECT_EQ(badge->Owner(), modified);
    EXPECT_THAT(TypeAndNameList(*badge).DisplayNames(),
                ElementsAre("SceneObject", "GoldBadge", "  IBadge (Interface)"));

    // A template without the component gives null, while an asset that is not in the bundle
    // throws.
    EXPECT_FALSE(AssetLoader::GetAsset<GoldBadge>(*bundle, "Bare.template"));
    EXPECT_THAT([&] { AssetLoader::GetAsset<BadgeData>(*bundle, "Some/Missing.asset"); },
                ThrowsMessage<Error>("Null object loaded from asset bundle : Missing"));
}

TEST_F(AssetLoaderTest, FindsAnInterfaceOnATemplateOrADataAsset)
{
    const auto find = [&](std::string_view path) {
        return AssetLoader::GetAssetImplementingType<IBadge>(*bundle, path);
    };
    EXPECT_TRUE(Is<GoldBadge>(find("Gold.template")));
    EXPECT_TRUE(Is<BadgeData>(find("Data.asset")));
    // Bare is found but has no fitting component, and Missing is not found, so the messages
    // differ.
    EXPECT_THAT([&] { find("Bare"); },
                ThrowsMessage<Error>("No component on blueprint implements interface Test.IBadge"));
    EXPECT_THAT([&] { find("Missing"); }, ThrowsMessage<Error>("Asset does not implement interface Test.IBadge"));
}

} // namespace
} // namespace fizzmere::runtime
