/*
 * Checks how the player's settings are loaded, saved, restored, merged and compared with their
 * cloud copy. Settings are made of registered parts, split into a private and a public half that
 * are stored as two signed JSON texts. The tests change parts through one manager, then load a
 * second one from the same storage to see what was really kept. Two small counting parts stand for
 * real ones, and the first-start callback gives one of them a value that tells a new player's
 * defaults from an empty part.
 */
#include "player_state/settings/UserSettingsManager.h"

#include "accounts/friends/FriendsData.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/types/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "player_state/settings/PublicUserSettings.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <functional>
#include <ranges>

namespace fizzmere::player_state {
namespace {

using runtime::VelmoraPlayerPrefs;
using testing::HasSubstr;

// Collects one letter for each part merged, in order. The merge test compares the whole string,
// and it is the only test here that calls MergeLocalWithData.
std::string mergeLog;

// The letter makes each instance a type of its own, so several can be registered side by side and
// told apart in the log.
template <char Name>
struct Tally : SettingsPart<Tally<Name>>
{
    // Adds to the local count what changed in the cloud since the last copy. With 15 here, 12 in
    // the new document and 10 in the last, the result is 17. Without a last copy the whole new
    // count is added.
    void MergeFromOther(const Tally& newest, const Tally* last) override
    {
        mergeLog += Name;
        count += newest.count - (last ? last->count : 0);
    }

    std::int64_t count = 0;
};
using A = Tally<'a'>;
using B = Tally<'b'>;

class UserSettingsTest : public EngineTest
{
protected:
    // The parts must be registered before a manager is created, since it builds its settings from
    // the registered types.
    UserSettingsTest()
    {
        AddPart<A>("a");
        AddPart<B>("b");
    }

    template <class T>
    static void AddPart(const std::string& key)
    {
        // The key names the part's table inside its half, and false puts it in the private half.
        // The count is stored there as "n".
        TypeRegistry::Global()
            .Game()
            .Add<T>("Tally" + key)
            .template Implements<IPersistableState>()
            .Attributes(SettingsProviderAttribute{key, false})
            .Json("n", &T::count);
    }

    // Each call builds a new manager from what is stored, as a restart would. The callback runs
    // when there is nothing stored to load, and its 5 marks defaults, as an untouched count is 0.
    Ref<UserSettingsManager> Load()
    {
        return New<UserSettingsManager>(UserSettingsInitializationData{[this](UserSettingsManager& fresh) {
            ++firstStarts;
            fresh.GetSettings<A>()->count = 5;
        }});
    }

    // Leaves the public half unset, so a merge with this document concerns private parts alone.
    static cloud::UserSettingsDTO Document(std::string_view privateHalf)
    {
        return {.privateSettings = ParseJsonMap(privateHalf)};
    }

    // Goes through JSON text and back, so the copy holds numbers as a real transfer would return
    // them and shares no tables with the manager.
    static void Upload(UserSettingsManager& settings)
    {
        const auto sent = SettingsTables::Parse(WriteJson(settings.UserSettingsToHashTable().ToJson()));
        settings.SetCloudCopy({{.privateSettings = sent.privateSettings, .publicSettings = sent.publicSettings}});
    }

    int firstStarts = 0;
};

TEST_F(UserSettingsTest, ANewPlayerGetsTheDefaultsAndSoDoesWhateverWasLost)
{
    auto settings = Load();
    EXPECT_EQ(settings->GetSettings<A>()->count, 5);
    // The fallback of -1 tells a version of 0 that is really there from a missing one.
    EXPECT_EQ(settings->UserSettingsToHashTable().privateSettings->GetInt("_settingsVersion", -1), 0);
    EXPECT_EQ(settings->UserSettingsToHashTable().publicSettings->GetInt("_settingsVersion", -1), 0);
    settings->GetSettings<A>()->count = 7;
    settings->GetSettings<PublicUserSettings>()->sessionsPlayed = 2;
    settings->SaveLocalSettings();
    Upload(*settings);

    settings = Load();
    EXPECT_EQ(settings->GetSettings<A>()->count, 7);
    // The cloud copy is stored as well, and the new manager has it without another upload.
    EXPECT_TRUE(settings->CloudCopy());
    EXPECT_EQ(firstStarts, 1);

    std::string warnings;
    const auto token =
        EngineLog::Logged().Subscribe([&](const EngineLogEntry& entry) { warnings += entry.message + "\n"; });
    // Stored without a signature, so the half counts as lost although its JSON is valid, and the 9
    // must not be taken over.
    VelmoraPlayerPrefs::SetString("UserSettingsManagerLocalPublicUserSettings", R"({"commonPublic":{"sp":9}})");
    settings = Load();
    EXPECT_EQ(settings->GetSettings<A>()->count, 7) << "The defaults reach only what was lost";
    EXPECT_EQ(settings->GetSettings<PublicUserSettings>()->sessionsPlayed, 0);
    EXPECT_FALSE(settings->CloudCopy()) << "The loss would be patched into the cloud";
    EXPECT_THAT(warnings, HasSubstr("public half of the player's settings is lost"));

    settings->GetSettings<PublicUserSettings>()->sessionsPlayed = 2;
    // Stores a signed public half again, so that next only the private one is damaged.
    settings->SaveLocalSettings();
    VelmoraPlayerPrefs::SetString("UserSettingsManagerLocalPrivateUserSettings", R"({"a":{"n":999}})");
    settings = Load();
    // Neither the saved 7 nor the unsigned 999 comes back: the lost half starts from the defaults,
    // while the public half keeps its 2.
    EXPECT_EQ(settings->GetSettings<A>()->count, 5);
    EXPECT_EQ(settings->GetSettings<PublicUserSettings>()->sessionsPlayed, 2);
    EXPECT_THAT(warnings, HasSubstr("private half of the player's settings is lost"));
    // The handler writes to a local string, so it must be gone before the test ends.
    EngineLog::Logged().Unsubscribe(token);
}

TEST_F(UserSettingsTest, AStoredPartThatCannotBeReadCostsOnlyItself)
{
    // Signed properly, so the half is accepted as a whole. Only "a" is unreadable, as an array
    // can't be read as a count.
    VelmoraPlayerPrefs::SetSignedString("UserSettingsManagerLocalPrivateUserSettings", R"({"a":{"n":[]},"b":{"n":3}})");
    const auto settings = Load();
    EXPECT_EQ(settings->GetSettings<A>()->count, 5) << "as a new player's";
    EXPECT_EQ(settings->GetSettings<B>()->count, 3);
}

TEST_F(UserSettingsTest, ARestoreReplacesBothHalvesOrNeitherAndOrphansNobody)
{
    const auto settings = Load();
    // Held across every restore and reset below. Both must change this object in place, because a
    // replaced one would leave its holders with old values.
    const auto kept = settings->GetSettings<A>();

    // The first document lacks the private half, the second isn't JSON, and the third has a good
    // public half beside an unreadable private part. None may let the 9 through, so both halves
    // are read before either is applied.
    for (const char* bad : {R"({"publicSettings": {"commonPublic": {"sp": 9}}})", "nonsense",
                            R"({"publicSettings": {"commonPublic": {"sp": 9}}, "privateSettings": {"b": {"n": []}}})"})
    {
        EXPECT_FALSE(settings->Restore(SettingsTables::Parse(bad))) << bad;
        EXPECT_EQ(settings->GetSettings<PublicUserSettings>()->sessionsPlayed, 0);
        EXPECT_EQ(kept->count, 5);
    }

    // An empty public half is enough, as long as it is present.
    EXPECT_TRUE(settings->Restore(SettingsTables::Parse(R"({"publicSettings":{}, "privateSettings":{"a":{"n":8}}})")));
    EXPECT_EQ(kept->count, 8);
    // A restore is also stored, so a new manager reads the same 8.
    EXPECT_EQ(Load()->GetSettings<A>()->count, 8);

    settings->ResetSettings<A>();
    // A reset goes back to the type's own 0 and not to the 5 that a first start sets.
    EXPECT_EQ(kept->count, 0);
}

TEST_F(UserSettingsTest, ASaveIsEncodedInTheNextFrameOrByAWriteBeforeItFromBothHalvesAtOnce)
{
    auto settings = Load();
    settings->GetSettings<A>()->count = 7;
    settings->SaveLocalSettings();
    // Changed after the save was asked for but before it is encoded, so the 8 and the 3 still get
    // in.
    settings->GetSettings<A>()->count = 8;
    settings->GetSettings<PublicUserSettings>()->sessionsPlayed = 3;
    // The pending save must not depend on the manager staying alive until the write.
    settings = nullptr;
    VelmoraPlayerPrefs::WriteNow();
    settings = Load();
    EXPECT_EQ(settings->GetSettings<A>()->count, 8) << "A manager let go still has its save written";
    EXPECT_EQ(settings->GetSettings<PublicUserSettings>()->sessionsPlayed, 3);

    settings->SaveLocalSettings();
    settings->GetSettings<A>()->count = 9;
    // The frame encodes the save with 9 and 3. The changes after it are not part of any save, and
    // writing now stores only what was encoded.
    Engine::RunFrame();
    settings->GetSettings<A>()->count = 10;
    settings->GetSettings<PublicUserSettings>()->sessionsPlayed = 4;
    VelmoraPlayerPrefs::WriteNow();
    EXPECT_EQ(Load()->GetSettings<A>()->count, 9);
    EXPECT_EQ(Load()->GetSettings<PublicUserSettings>()->sessionsPlayed, 3);

    // Reading one half makes both, so a change after that waits for the next save.
    settings->SaveLocalSettings();
    // Reading the private text forces the encoding of both halves, so the public one already holds
    // 4 when it is changed to 5 below.
    EXPECT_THAT(VelmoraPlayerPrefs::GetSignedString("UserSettingsManagerLocalPrivateUserSettings"),
                HasSubstr(R"("n":10)"));
    settings->GetSettings<PublicUserSettings>()->sessionsPlayed = 5;
    VelmoraPlayerPrefs::WriteNow();
    EXPECT_EQ(Load()->GetSettings<PublicUserSettings>()->sessionsPlayed, 4);
}

/// A part of every kind of value that a half holds, with a map that it keeps as JSON and changes in place.
struct Mixed : SettingsPart<Mixed>
{
    void MergeFromOther(const Mixed&, const Mixed*) override {}

    std::string text;
    double ratio = 0;
    float share = 0;
    std::int64_t big = 0;
    bool flag = false;
    std::vector<std::string> names;
    Ref<JsonMap> kept = New<JsonMap>();
};

TEST_F(UserSettingsTest, WhatASaveStoresIsTheWholeEncodingAfterAnyChangesInAnyOrder)
{
    TypeRegistry::Global()
        .Game()
        .Add<Mixed>("Mixed")
        .Implements<IPersistableState>()
        .Attributes(SettingsProviderAttribute{"m", true})
        .Json("t", &Mixed::text)
        .Json("r", &Mixed::ratio)
        .Json("s", &Mixed::share)
        .Json("b", &Mixed::big)
        .Json("f", &Mixed::flag)
        .Json("n", &Mixed::names)
        .Json("k", &Mixed::kept);
    const auto settings = Load();
    const auto mixed = settings->GetSettings<Mixed>();
    // Each change can run many times and in any order. They use the same part object throughout,
    // which works because a reset keeps it. Some are chosen to be easily missed: 0.0 and -0.0
    // compare equal, 9007199254740993 is 2^53 + 1 and doesn't fit a double exactly, and the kept
    // map changes without its reference changing. Once that map holds k0 and k1, setting k0 again
    // changes nothing.
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"a", [&] { ++settings->GetSettings<A>()->count; }},
        {"b", [&] { settings->GetSettings<B>()->count = 9'007'199'254'740'993; }},
        {"the text", [&] { mixed->text += "\"\u00e9\n"; }},
        {"the ratio's sign", [&] { mixed->ratio = mixed->ratio == 0 && !std::signbit(mixed->ratio) ? -0.0 : 0.0; }},
        {"the share", [&] { mixed->share += 0.1f; }},
        {"the big number", [&] { mixed->big = mixed->big == 0 ? 9'007'199'254'740'993 : mixed->big + 1; }},
        {"the flag", [&] { mixed->flag = !mixed->flag; }},
        {"a name", [&] { mixed->names.push_back("n" + std::to_string(mixed->names.size())); }},
        {"the kept map, in place", [&] { mixed->kept->Set("k" + std::to_string(mixed->kept->Count() % 2), 1.5); }},
        {"the public part", [&] { ++settings->GetSettings<PublicUserSettings>()->sessionsPlayed; }},
        {"a reset", [&] { settings->ResetSettings<Mixed>(); }},
        {"nothing", [] {}},
    };
    // Compares the stored texts with a complete encoding made afresh, so a save that kept an
    // outdated piece would show up. Reading the signed string also forces the pending encoding. A
    // failed ASSERT leaves only this lambda, and the loops below go on.
    const auto expectWholeEncoding = [&](const std::string& step) {
        settings->SaveLocalSettings();
        const SettingsTables whole = settings->UserSettingsToHashTable();
        ASSERT_EQ(VelmoraPlayerPrefs::GetSignedString("UserSettingsManagerLocalPrivateUserSettings"),
                  WriteJson(whole.privateSettings))
            << step;
        ASSERT_EQ(VelmoraPlayerPrefs::GetSignedString("UserSettingsManagerLocalPublicUserSettings"),
                  WriteJson(whole.publicSettings))
            << step;
    };

    // Each change alone, again after itself, then after every other, and then all of them between two saves.
    for (const auto& [name, change] : changes)
    {
        // The second round starts right after a save of the same change, where a leftover from the
        // first would show.
        for (int again = 0; again < 2; ++again)
        {
            change();
            expectWholeEncoding(name);
        }
        // Twelve changes give 144 pairs, including each with itself. The other change isn't saved
        // on its own, so one save has to pick up both.
        for (const auto& [other, otherChange] : changes)
        {
            otherChange();
            change();
            expectWholeEncoding(name + " after " + other);
        }
    }
    // Run backwards so that the reset comes second. In listed order it would come near the end and
    // wipe out the changes to the mixed part before they were saved.
    for (const auto& [name, change] : changes | std::views::reverse)
        change();
    expectWholeEncoding("all at once");

    // After all those saves, what was stored must still load.
    settings->GetSettings<A>()->count = 77;
    settings->SaveLocalSettings();
    VelmoraPlayerPrefs::WriteNow();
    EXPECT_EQ(Load()->GetSettings<A>()->count, 77);
}

TEST_F(UserSettingsTest, PartsThatShareANameAreStoredAsTheirHalfsTableHoldsThem)
{
    using C = Tally<'c'>;
    TypeRegistry::Global()
        .Game()
        .Add<C>("TallyNamedA")
        .Implements<IPersistableState>()
        .Attributes(SettingsProviderAttribute{"a", false})
        .Json("n", &C::count);
    const auto settings = Load();
    // Only the part registered last under "a" is changed, so the stored text has to settle the
    // shared name in the same way as the table does.
    settings->GetSettings<C>()->count = 3;
    settings->SaveLocalSettings();
    const std::string stored = VelmoraPlayerPrefs::GetSignedString("UserSettingsManagerLocalPrivateUserSettings");
    EXPECT_EQ(stored, WriteJson(settings->UserSettingsToHashTable().privateSettings));
    // The first and the last place of the key are the same, so it is written once and not once for
    // each part.
    EXPECT_EQ(stored.find(R"("a":)"), stored.rfind(R"("a":)")) << stored;
}

TEST_F(UserSettingsTest, MergesInTheOrderOfDependenciesAndAgainstTheLastCopy)
{
    const auto settings = Load();
    // A starts at 5 and B at 0. With no last copy the first merge runs "ab" and gives 15 and 1.
    // Once A depends on B the order is "ba", and A becomes 15 + 12 - 10 = 17. The third document
    // has no "b", so only "a" is merged: 17 + 13 - 12 = 18.
    settings->MergeLocalWithData(Document(R"({"a": {"n": 10}, "b": {"n": 1}})"));
    TypeOf<A>().FindAttribute<SettingsProviderAttribute>()->MergeDependencies().push_back(&TypeOf<B>());
    settings->MergeLocalWithData(Document(R"({"a": {"n": 12}, "b": {"n": 1}})"));
    settings->MergeLocalWithData(Document(R"({"a": {"n": 13}})"));
    EXPECT_EQ(mergeLog, "abbaa");
    // Read by a new manager, so the merged result was stored too.
    EXPECT_EQ(Load()->GetSettings<A>()->count, 18);

    // The unreadable "a" stops the merge before any part is touched, so the 50 for "b" never
    // arrives.
    EXPECT_THROW(settings->MergeLocalWithData(Document(R"({"a": {"n": []}, "b": {"n": 50}})")), Error);
    EXPECT_EQ(settings->GetSettings<B>()->count, 1);
    // A dependency must itself be a settings part, and int isn't one.
    EXPECT_THROW(SettingsProviderAttribute("c", false, {&TypeOf<int>()}), Error);
}

TEST_F(UserSettingsTest, OnlyRealChangesDifferFromTheCloudCopy)
{
    const auto settings = Load();
    // Nothing has been uploaded yet, and without a copy to compare with no change is reported.
    EXPECT_FALSE(settings->AnyLocalChanges());

    settings->GetSettings<A>()->count = 4'000'000'000'000'000;
    // These values, like the large count above, may be written differently or come back from JSON
    // as another number type. That alone must not count as a change.
    for (const float seconds : {0.1f, 16777216.0f, 1e-7f})
    {
        settings->GetSettings<PublicUserSettings>()->totalSecondsPlayed = seconds;
        Upload(*settings);
        EXPECT_FALSE(settings->AnyLocalChanges()) << seconds;
    }

    // A key that exists only in the cloud copy has to be removed there, so it appears among the
    // values to unset.
    settings->CloudCopy()->privateSettings->Set("retired", 1);
    settings->GetSettings<B>()->count = 2;
    // Changes are listed by the path of the single value. A's count matches the copy and is left
    // out.
    EXPECT_EQ(settings->GetChanges().valuesToSet->ToString(), R"({"privateSettings.b.n":2})");
    EXPECT_EQ(settings->GetChanges().valuesToUnset->ToString(), R"({"privateSettings.retired":true})");
}

TEST_F(UserSettingsTest, OnlyAFriendsPublicPartsCanBeRead)
{
    struct Friends : accounts::IFriendsCache
    {
        const std::vector<accounts::CloudUser>& GetFriendsCloudUser() const override { return users; }
        const std::vector<accounts::UserSettingsForCloudUser>& GetFriendsSettings() const override { return documents; }

        std::vector<accounts::CloudUser> users;
        // The document also contains "a", so the refusal below comes from the part being private
        // and not from missing data.
        std::vector<accounts::UserSettingsForCloudUser> documents{
            {"ada", ParseJsonMap(R"({"commonPublic": {"vip": true}, "a": {"n": 1}})")}};
    };
    const auto settings = New<UserSettingsManager>(UserSettingsInitializationData(), New<Friends>());

    EXPECT_TRUE(settings->GetFriendSettings<PublicUserSettings>({.cloudId = "ada"})->userIsVip);
    EXPECT_FALSE(settings->GetFriendSettings<A>({.cloudId = "ada"}));
    // There is no document for this id, and the result is null rather than a part with default
    // values.
    EXPECT_FALSE(settings->GetFriendSettings<PublicUserSettings>({.cloudId = "bob"}));
}

} // namespace
} // namespace fizzmere::player_state
