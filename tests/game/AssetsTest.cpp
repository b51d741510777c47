/*
 * Walks the resource library and, recursively, the bundles named in it, checking that each file is
 * a known asset or a bundle and that loading yields as many objects as asset files.
 */
#include "engine/resources/AssetBundle.h"
#include "engine/resources/AssetFormat.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Folders.h"
#include "tests/support/EngineTest.h"

namespace fizzmere {
namespace {

using Assets = EngineTest;

void ExpectEveryFileLoads(AssetLibrary& library)
{
    const std::vector<const AssetFormat*> formats = FormatsFor(TypeOf<Object>());
    std::size_t assetCount = 0;
    for (const std::string& name : library.FileNames())
    {
        // Only a name that no format's extension matches is tried as a bundle, whose assets its
        // own call counts.
        if (std::ranges::any_of(formats, [&](const AssetFormat* format) { return name.ends_with(format->extension); }))
            ++assetCount;
        else if (const Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(Folders::Installation() / "assets" / name))
            ExpectEveryFileLoads(*bundle);
        else
            ADD_FAILURE() << name << " is of no known format";
    }
    EXPECT_GT(assetCount, 0u);
    // Bundles don't count here: five names, two of them bundles, need exactly three loaded
    // objects.
    EXPECT_EQ(library.LoadAll<Object>().size(), assetCount);
}

TEST_F(Assets, AllLoad)
{
    ExpectEveryFileLoads(Resources::Library());
}

} // namespace
} // namespace fizzmere
