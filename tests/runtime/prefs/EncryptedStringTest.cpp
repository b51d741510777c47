/*
 * Follows a secret through a signed preference, first as plain text, then sealed, and finally
 * after its key is damaged or gone. A failed load gives an empty text and a warning, not an error.
 */
#include "runtime/prefs/EncryptedString.h"

#include "engine/EngineLog.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::runtime {

namespace {

using EncryptedStrings = EngineTest;

TEST_F(EncryptedStrings, PlainTextIsSealedWhenReadAndIsLostWithThePrivateKey)
{
    const auto stored = New<PlayerPrefsSignedString>("Test", "Secret");
    const auto secret = New<EncryptedString>(stored);
    stored->Save("open sesame");
    EXPECT_EQ(secret->Load(), "open sesame");
    // The first load has replaced the plain text in the store with its sealed form.
    EXPECT_THAT(stored->Load(), testing::Not(testing::HasSubstr("sesame")));
    EXPECT_EQ(secret->Load(), "open sesame");

    using std::filesystem::perms;
    // The key file exists by now because sealing needed it, and at(0) depends on that.
    const Files::Path key = Files::List(Folders::Data() / "key-store").at(0);
    EXPECT_EQ(status(key).permissions() & (perms::group_all | perms::others_all), perms::none);
    std::vector<std::string> warnings;
    EngineLog::Logged().Subscribe([&](const EngineLogEntry& entry) { warnings.push_back(entry.message); });
    Files::Write(key, "cut");
    EXPECT_EQ(secret->Load(), "");
    EXPECT_THAT(warnings,
                testing::ElementsAre(testing::HasSubstr("The storage key in"), testing::HasSubstr("cannot be opened")));
    // The unusable key is set aside under another name with its bytes intact.
    EXPECT_EQ(Files::ReadBytes(key.string() + ".damaged-1"), "cut");

    Files::Delete(key);
    EXPECT_EQ(secret->Load(), "");
    EXPECT_EQ(warnings.size(), 3U);
}

} // namespace

} // namespace fizzmere::runtime
