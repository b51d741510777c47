/*
 * Checks the saved preferences from the signature on a single text up to whole records and the
 * moment they reach the disk. A signed text is stored together with a signature that depends on
 * its value, its name and a secret setting, and reading checks it before the value is used.
 * Records add JSON on top and fall back to a new object when the text cannot be used. The last
 * tests kill child processes and look at what a later process finds.
 */
#include "core/types/TypeRegistry.h"
#include "engine/EngineLog.h"
#include "engine/settings/Settings.h"
#include "engine/storage/KeyValueStore.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Process.h"

namespace fizzmere::runtime {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using Prefs = VelmoraPlayerPrefs;
using PlayerPrefs = EngineTest;

struct Score
{
    // The default 7 tells a newly made score from the ones the tests save.
    int points = 7;
};

struct Profile : Object
{
    std::string name = "nobody";
};

TEST_F(PlayerPrefs, StoresUnderTheDigestOfTheNameWithASignatureOverValueAndName)
{
    Settings::Set("SHARED_GAME_SECRET", "key");
    // The parts "a" and "bc" join to the name abc, whose digest is the key in the store.
    New<PlayerPrefsSignedString>("a", "bc")->Save("value");

    const std::string stored = KeyValueStore::GetString("900150983cd24fb0d6963f7d28e17f72");
    // The signature is 64 hex digits and follows the value without a separator.
    EXPECT_EQ(stored, "value4752eb182a4155a635ec88b5b374da3413799f8b7e9da30bcd0021f303f472fc");

    // The same text under another name does not verify, because the name is signed along with the
    // value, and the failed read removes it.
    Prefs::SetString("elsewhere", stored);
    EXPECT_EQ(Prefs::GetSignedString("elsewhere", "absent"), "absent");
    EXPECT_FALSE(Prefs::HasKey("elsewhere"));
}

TEST_F(PlayerPrefs, ARecordEncodedLateStoresWhatItsLastSaveHeldAsARecordEncodedAtOnceDoes)
{
    TypeRegistry::Global().Game().Add<Score>("Test.Score").Json("Points", &Score::points);
    Settings::Set("SHARED_GAME_SECRET", "key");
    const auto late = SignedRecord<Score>("Game", "Score", Encoding::Late);
    EXPECT_FALSE(late->Exists());
    Score score{1};
    late->Save(score);
    // The second save comes before the first was encoded and takes its place. The later change to
    // 3 is not saved and must not show up in the store.
    score.points = 2;
    late->Save(score);
    score.points = 3;
    EXPECT_TRUE(late->Exists());

    // Reading the raw text requires the encoded form of the pending save, and the record encoded
    // at once below must produce the same text.
    const std::string stored = Prefs::GetString("GameScore");
    SignedRecord<Score>("Game", "Score")->Save({2});
    EXPECT_EQ(Prefs::GetString("GameScore"), stored);
    EXPECT_EQ(late->Load().points, 2);

    late->Save({4});
    // Deleting also drops the save that is still waiting to be encoded, so it cannot bring the
    // record back.
    late->Delete();
    EXPECT_FALSE(late->Exists());
    EXPECT_EQ(late->Load().points, 7);
}

TEST_F(PlayerPrefs, ARecordSavedAgainAsItIsKeepsItsSignatureButOneThatThisRunDidNotSignOrCheckIsSignedAnew)
{
    Settings::Set("SHARED_GAME_SECRET", "key");
    Prefs::SetSignedString("record", "value");
    const std::string signedOnce = Prefs::GetString("record");
    // The text is supplied by a function this time, yet the unchanged value still leaves the
    // stored record as it was.
    Prefs::SetSignedStringLater("record", [] { return std::string("value"); });
    EXPECT_EQ(Prefs::GetString("record"), signedOnce);

    // Damaged in the store, the same value is signed anew.
    std::string damaged = signedOnce;
    // Picks a digit that differs from the present one, so the signature is damaged whatever it
    // ends in.
    damaged.back() = damaged.back() == '0' ? '1' : '0';
    Prefs::SetString("record", damaged);
    Prefs::SetSignedString("record", "value");
    EXPECT_EQ(Prefs::GetString("record"), signedOnce);

    // So is a record under another secret.
    Settings::Set("SHARED_GAME_SECRET", "another");
    Prefs::SetSignedString("record", "value");
    EXPECT_NE(Prefs::GetString("record"), signedOnce);
    EXPECT_EQ(Prefs::GetSignedString("record", "absent"), "value");
}

TEST_F(PlayerPrefs, AShortTextReadsAsAbsentButStaysAndAnEmptyValueVerifies)
{
    // One character short of the 64 that a signature takes, so the text cannot be a signed record.
    // It is left in place, unlike a text whose signature is wrong.
    Prefs::SetString("short", std::string(63, 'a'));
    EXPECT_EQ(Prefs::GetSignedString("short", "absent"), "absent");
    EXPECT_TRUE(Prefs::HasKey("short"));

    Prefs::SetSignedString("empty", "");
    // The stored record is then nothing but its signature, and the result "" is told apart from
    // the fallback.
    EXPECT_EQ(Prefs::GetSignedString("empty", "absent"), "");
}

TEST_F(PlayerPrefs, ATamperedRecordLoadsAsANewOne)
{
    TypeRegistry::Global().Game().Add<Score>("Test.Score").Json("Points", &Score::points);
    TypeRegistry::Global().Game().Add<Profile>("Test.Profile").Json("Name", &Profile::name);
    const auto score = SignedRecord<Score>("Game", "Score");
    EXPECT_EQ(score->Load().points, 7);
    EXPECT_FALSE(score->Exists());

    score->Save({100});
    EXPECT_EQ(score->Load().points, 100);

    std::string stored = Prefs::GetString("GameScore");
    // The first 1 is in the points, so 100 becomes 900 while the signature still belongs to 100.
    stored[stored.find('1')] = '9';
    Prefs::SetString("GameScore", stored);
    // Exists does not check the signature; it is the load below that finds the damage and removes
    // the record.
    EXPECT_TRUE(score->Exists());
    std::vector<std::string> warnings;
    const auto token = EngineLog::Logged().Subscribe([&](const EngineLogEntry& entry) {
        if (entry.kind == EngineLogKind::Warning)
            warnings.push_back(entry.message);
    });
    EXPECT_EQ(score->Load().points, 7);
    EXPECT_FALSE(score->Exists());
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("The saved record GameScore is damaged")));
    EXPECT_EQ(score->Load().points, 7);
    EXPECT_EQ(warnings.size(), 1U) << "an absent record is no news";
    // The handler refers to the local list of warnings and has to go before that list does.
    EngineLog::Logged().Unsubscribe(token);

    const auto profile = SignedRecord<Ref<Profile>>("Game", "Profile");
    const Ref<Profile> loaded = profile->Load();
    loaded->name += " else";
    profile->Save(loaded);
    EXPECT_EQ(profile->Load()->name, "nobody else");
}

TEST_F(PlayerPrefs, ARecordOfTheWrongKindLoadsAsANewOneAndSaysSo)
{
    TypeRegistry::Global().Game().Add<Score>("Test.Score").Json("Points", &Score::points);
    TypeRegistry::Global().Game().Add<Profile>("Test.Profile").Json("Name", &Profile::name);
    std::vector<std::string> warnings;
    const auto token = EngineLog::Logged().Subscribe([&](const EngineLogEntry& entry) {
        if (entry.kind == EngineLogKind::Warning)
            warnings.push_back(entry.message);
    });

    const auto score = SignedRecord<Score>("Game", "Score");
    const auto profile = SignedRecord<Ref<Profile>>("Game", "Profile");
    for (const std::string_view text : {R"({"Points": {}})", R"("x")", "[1]", "{"})
    {
        warnings.clear();
        // Saved with a valid signature, so the texts get past that check and fail in decoding: a
        // member of the wrong kind, a string, a list and broken JSON.
        New<PlayerPrefsSignedString>("Game", "Score")->Save(std::string(text));
        EXPECT_EQ(score->Load().points, 7) << text;
        EXPECT_TRUE(score->Exists()) << "kept until the next save replaces it";
        EXPECT_THAT(warnings, ElementsAre(HasSubstr("The saved record GameScore cannot be read"))) << text;
    }
    New<PlayerPrefsSignedString>("Game", "Profile")->Save("[]");
    EXPECT_EQ(profile->Load()->name, "nobody");
    warnings.clear();
    score->Save({});
    EXPECT_EQ(score->Load().points, 7);
    EXPECT_TRUE(warnings.empty()) << "a sound record is no news";
    EngineLog::Logged().Unsubscribe(token);
}

TEST_F(PlayerPrefs, AWriteHandedToAWorkerHoldsOnceItHasBeenWaitedFor)
{
    ChildProcess([] {
        Prefs::SetInt("coins", 7);
        // Both values are set before the write begins, so both are part of it.
        Prefs::SetSignedString("stars", "3");
        Prefs::WriteInBackground();
        // After the write began, so kept for the next one.
        Prefs::SetInt("coins", 8);
        // Without the wait, the kill could strike before the write has finished.
        Prefs::WaitForWrite();
        // SIGKILL leaves no chance for an orderly exit, so nothing can be written on the way out.
        std::raise(SIGKILL);
    }).Wait();
    RunInOwnProcess([] {
        EXPECT_EQ(Prefs::GetInt("coins"), 7);
        EXPECT_EQ(Prefs::GetSignedString("stars"), "3");
    });
}

// The four runs share one store and build on each other: the third expects the 4 that the second
// left behind.
TEST_F(PlayerPrefs, WritesAreBatchedAndCanBeHeldBack)
{
    const auto save = [](int value) {
        Prefs::SetInt("coins", value);
        Prefs::Save();
        Step();
    };
    // Runs a child that ends by being killed, then reads the coins in another process, which sees
    // just what had reached the disk.
    const auto survivorOf = [](int expected, const std::function<void()>& run) {
        // The kill comes once a write that has begun has ended.
        ChildProcess([&] { run(), KeyValueStore::WaitForWrite(), std::raise(SIGKILL); }).Wait();
        RunInOwnProcess([=] { EXPECT_EQ(Prefs::GetInt("coins"), expected); });
    };

    // The value 1 is written at once, and 2 has to wait for the ten seconds to pass. After 9.9
    // seconds it is still waiting and is lost.
    survivorOf(1, [&] {
        Prefs::Configure(nullptr, 10);
        save(1);
        save(2);
        StepSeconds(9.9f);
    });
    survivorOf(4, [&] {
        Prefs::Configure(nullptr, 10);
        save(3);
        save(4);
        // Just past the interval, the waiting 4 is written without another save.
        StepSeconds(10.1f);
    });
    survivorOf(4, [&] {
        // While the function returns true, writes are held back, so even 30 seconds do not bring
        // the 5 to the disk.
        Prefs::Configure([] { return true; }, 10);
        save(5);
        StepSeconds(30);
    });
    survivorOf(6, [&] {
        Prefs::Configure([] { return true; }, 10);
        save(6);
        // Pausing writes the values although the function still holds ordinary writes back.
        Engine::SetPaused(true);
    });
}

} // namespace
} // namespace fizzmere::runtime
