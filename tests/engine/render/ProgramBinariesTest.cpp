/*
 * Checks a store on disk that keeps linked shader programs, looked up by the driver and the
 * sources that they were made from. Each test keeps a binary through the fixture's store, then
 * changes one thing, such as the driver, the sources, the file's bytes or the folder, and looks it
 * up again. A lookup that fails has to give an empty result and not an error, whatever the cause.
 */
#include "engine/render/ProgramBinaries.h"

#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"

#include <gtest/gtest.h>

#include <string_view>

namespace fizzmere {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view Driver = "Vendor\nRenderer 1\nVersion 2.0\n";
// The zero byte parts two sources, and the sv suffix keeps what follows it. Without the suffix
// this would equal "void main() {}", which a test below uses as other sources.
constexpr std::string_view Sources = "void main() {}\0void main() { gl_FragColor = vec4(1.0); }"sv;

class ProgramBinariesTest : public testing::Test
{
protected:
    // Declared before the store, which is built from it: members are initialised in the order of
    // their declaration.
    const std::filesystem::path folder = Folders::Cache() / "programs";
    const ProgramBinaries binaries{folder, std::string(Driver)};
    // The length of 10 is given because the second byte is zero, where a plain string would end.
    const ProgramBinaries::Binary binary{7, std::string("\x01\x00\x02linked\xff", 10)};
};

TEST_F(ProgramBinariesTest, WhatIsKeptIsFoundAgainAndTheLatestKeptReplacesIt)
{
    EXPECT_EQ(binaries.Find(Sources), std::nullopt) << "nothing kept yet";
    ASSERT_TRUE(binaries.Keep(Sources, binary));
    EXPECT_EQ(binaries.Find(Sources), binary);
    // A second store shares only the folder and the driver with the first, so what it finds must
    // come from the disk.
    EXPECT_EQ(ProgramBinaries(folder, std::string(Driver)).Find(Sources), binary) << "at a later start";

    const ProgramBinaries::Binary later{8, "relinked"};
    ASSERT_TRUE(binaries.Keep(Sources, later));
    EXPECT_EQ(binaries.Find(Sources), later);

    binaries.Forget(Sources);
    EXPECT_EQ(binaries.Find(Sources), std::nullopt);
    EXPECT_TRUE(binaries.Keep(Sources, binary)) << "kept again after being forgotten";
}

TEST_F(ProgramBinariesTest, WhatAnotherDriverOrOtherSourcesMadeIsNotFound)
{
    ASSERT_TRUE(binaries.Keep(Sources, binary));
    for (const std::string_view driver : {"Vendor\nRenderer 1\nVersion 2.1\n", "Vendor\nRenderer 2\nVersion 2.0\n", ""})
        EXPECT_EQ(ProgramBinaries(folder, std::string(driver)).Find(Sources), std::nullopt) << driver;
    EXPECT_EQ(binaries.Find("void main() {}"), std::nullopt);

    // Even under the name of its own file, which only a clash of digests would give it.
    const ProgramBinaries other(folder, "Other\n");
    ASSERT_TRUE(other.Keep(Sources, binary));
    // The copied file is whole and undamaged, but was made for another driver. Only comparing the
    // key stored inside it, and not just its name, can turn it down.
    Files::Write(binaries.FileOf(Sources), Files::ReadBytes(other.FileOf(Sources)));
    EXPECT_EQ(binaries.Find(Sources), std::nullopt);
}

TEST_F(ProgramBinariesTest, ADamagedFileIsNotFound)
{
    ASSERT_TRUE(binaries.Keep(Sources, binary));
    const std::filesystem::path file = binaries.FileOf(Sources);
    const std::string whole = Files::ReadBytes(file);
    // Flips one bit in a fresh copy, so the length stays right and the damages do not add up.
    const auto flipped = [&whole](std::size_t at) {
        std::string bytes = whole;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
        return bytes;
    };
    // The positions follow the layout that the labels name: 8 bytes of signature, the key's
    // length, the key, the binary and, at the end, its digest. They have to move along if that
    // layout or the length of the test binary changes.
    const struct
    {
        const char* what;
        std::string content;
    } damages[] = {
        {"empty", ""},
        {"signature only", whole.substr(0, 8)},
        {"cut in the key", whole.substr(0, 20)},
        {"cut in the binary", whole.substr(0, whole.size() - 36)},
        {"without its digest's last byte", whole.substr(0, whole.size() - 1)},
        {"with a byte more", whole + '\0'},
        {"a byte of the signature flipped", flipped(0)},
        {"a byte of the key's length flipped", flipped(9)},
        {"a byte of the key flipped", flipped(14)},
        {"a byte of the binary flipped", flipped(whole.size() - 34)},
        {"a byte of the digest flipped", flipped(whole.size() - 1)},
    };
    for (const auto& damage : damages)
    {
        // Written anew for each case, so none depends on what the lookup before it did to the
        // file.
        Files::Write(file, damage.content);
        EXPECT_EQ(binaries.Find(Sources), std::nullopt) << damage.what;
    }
    Files::Write(file, whole);
    EXPECT_EQ(binaries.Find(Sources), binary) << "the undamaged file";
}

TEST_F(ProgramBinariesTest, AFolderThatCannotBeMadeKeepsNothingAndFailsNothingElse)
{
    Files::Write(Folders::Cache() / "taken", "a file where the folder would go");
    const ProgramBinaries blocked(Folders::Cache() / "taken" / "programs", std::string(Driver));
    EXPECT_FALSE(blocked.Keep(Sources, binary));
    EXPECT_EQ(blocked.Find(Sources), std::nullopt);
    // Has no result to check; an exception thrown here would fail the test.
    blocked.Forget(Sources);
}

} // namespace
} // namespace fizzmere
