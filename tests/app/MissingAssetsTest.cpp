#include "tests/support/Process.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace fizzmere {
namespace {

// The game finds its assets beside the folder of its program, so a link to the driver elsewhere has none.
TEST(Game, WithoutItsAssetsSaysWhereItLookedForThem)
{
    const std::filesystem::path installation = ScratchPath("installation");
    std::filesystem::create_directories(installation / "bin");
    std::filesystem::create_hard_link(BuiltProgram("fizzmere-drive"), installation / "bin" / "fizzmere-drive");

    const ProgramResult result =
        RunProgram({(installation / "bin" / "fizzmere-drive").string(), "-", "--no-draw"}, "frames 1\n");

    EXPECT_NE(result.exitCode, 0);
    EXPECT_THAT(result.output,
                testing::HasSubstr("assets are missing: there is no folder " + (installation / "assets").string()));
    EXPECT_THAT(result.output, testing::Not(testing::HasSubstr("empty reference"))) << result.output;
}

} // namespace
} // namespace fizzmere
