/*
 * Checks which map popups a MapPopupManager shows, in what order, and whether the level start view
 * may follow. Prepare turns entries into configuration data and registered features; Run then
 * drives the manager to its end and returns what Stage wrote down. The features only hand routines
 * to the flow, so the string tells what the manager chose to run, not what was offered. A manager
 * keeps its session state from one Run to the next until Prepare replaces it.
 */
#include "map/popups/MapPopupManager.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/NoPendingSessions.h"

#include <fmt/format.h>

namespace fizzmere::map {
namespace {

using enum PopupLocation;
using enum PopupType;

/// Writes down what is shown: "A1 A2 walk B1".
struct Stage : IPopupManagerProvider
{
    // Takes the string by value, because the coroutine still reads it after the caller's temporary
    // is gone.
    Routine Show(std::string what)
    {
        // Written before the yield, so a popup counts as seen from its first step, even when the
        // run is terminated there.
        seen += seen.empty() ? what : " " + what;
        co_yield nullptr;
    }
    Routine AnimateProgress() override { return Show("walk"); }
    PopupConfig GetPopupConfig() const override { return config; }

    PopupConfig config;
    std::string seen;
};

struct Entry
{
    PopupLocation location;
    int popups = 1;
    PopupType type = Normal;
    bool urgent = false;
    int priority = 0;
    bool enabled = true;
};

// One class per letter, since the manager refuses a second object of the same class.
template <char Letter>
struct Feature : IMapPopup
{
    Feature(Ref<Stage> stage, int popups) : stage(stage), popups(popups) {}

    void TryShowPopup(int, PopupFlow& flow) override
    {
        for (int i = 1; i <= popups; ++i)
            flow.AddPopup(stage->Show(fmt::format("{}{}", Letter, i)));
        // With 0 popups the feature adds an action instead, whose text gets no space in front:
        // "walk(silent)".
        if (popups == 0)
            flow.AddSilentAction([this] { stage->seen += "(silent)"; });
    }

    Ref<Stage> stage;
    int popups;
};

struct MapPopups : EngineTest
{
    MapPopups()
    {
        TypeModule& module = TypeRegistry::Global().Module("tests");
        module.Add<Feature<'A'>>("A");
        module.Add<Feature<'B'>>("B");
        // The type name differs from the entry's "C", so C1 shows only if the manager goes by the
        // attribute.
        module.Add<Feature<'C'>>("Renamed").Attributes(MapPopupIdentifierAttribute{"C"});
    }

    /// The features are A, B and C; the cap is 3, and a new session has started.
    void Prepare(const std::vector<Entry>& entries)
    {
        stage = New<Stage>();
        stage->config.maxPopupSequence = 3;
        manager = New<MapPopupManager>(*sessions, nullptr);
        char letter = 'A';
        // Takes at most three entries: a fourth would make a second Feature<'C'>, which
        // registration rejects with an Error.
        for (const Entry& entry : entries)
        {
            stage->config.popupConfigDatas.push_back(
                {{letter}, entry.enabled, entry.urgent, entry.priority, entry.location, entry.type});
            manager->RegisterPopupObject(letter == 'A'   ? Ref<IMapPopup>(New<Feature<'A'>>(stage, entry.popups))
                                         : letter == 'B' ? Ref<IMapPopup>(New<Feature<'B'>>(stage, entry.popups))
                                                         : New<Feature<'C'>>(stage, entry.popups));
            ++letter;
        }
        sessions->NewSessionStarted.Raise();
    }

    std::string Run(bool willShowStartView = false, int unlocked = 4)
    {
        stage->seen.clear();
        RunToEnd(manager->Run(stage, willShowStartView, unlocked));
        return stage->seen;
    }

    Ref<NoPendingSessions> sessions = New<NoPendingSessions>();
    Ref<Stage> stage;
    Ref<MapPopupManager> manager;
};

TEST_F(MapPopups, TheConfigurationOrdersCapsAndBlocks)
{
    // With the cap of 3, A and B offering two popups each give "A1 A2 B2": the one place left goes
    // to B's last popup, not its first. An urgent popup can take the total past the cap, as in "B1
    // walk C1 C2 C3", where the plain A1 is left out. BlockOtherPopups puts A1 behind B1 although
    // A is urgent, and drops C1 after the walk.
    const struct
    {
        std::vector<Entry> entries;
        const char* seen;
        bool startView;
    } cases[]{
        {{{PostProgress}, {PreProgress}, {SessionStart}}, "C1 B1 walk A1", true},
        {{{PreProgress, 1, Normal, false, 1}, {PreProgress, 1, Normal, false, 9}, {PreProgress, 1, Normal, true}},
         "C1 B1 A1 walk",
         true},
        {{{PreProgress, 1, BlockOtherPopups, true}, {PreProgress}, {PostProgress}}, "B1 A1 walk", false},
        {{{SessionStart, 1, BlockFlow}, {PreProgress}}, "A1", false},
        {{{PreProgress, 1, BlockStartView}, {PostProgress}}, "A1 walk B1", false},
        {{{PostProgress, 0, BlockFlow}, {PreProgress, 1, BlockFlow, false, 0, false}}, "walk(silent)", true},
        {{{SessionStart, 2}, {SessionStart, 2}, {SessionStart}}, "A1 A2 B2 walk", true},
        {{{SessionStart}, {SessionStart, 1, Normal, true}, {PostProgress, 3}}, "B1 walk C1 C2 C3", true},
        {{{SessionStart, 1, BlockFlow}, {PostProgress, 1, Normal, true}}, "walk B1", true},
    };
    for (const auto& [entries, seen, startView] : cases)
    {
        Prepare(entries);
        EXPECT_EQ(Run(), seen);
        EXPECT_EQ(manager->GetPopupResult().ShouldShowLevelStartView(), startView) << seen;
    }
}

TEST_F(MapPopups, TheSessionStartsOnceAndTheStartViewLetsOnlyUrgentPopupsBy)
{
    Prepare({{SessionStart}, {PreProgress}, {PostProgress, 1, Normal, true}});
    // With -1 as the unlocked level there is no walk between B1 and C1.
    EXPECT_EQ(Run(false, -1), "A1 B1 C1");
    EXPECT_EQ(manager->GetPopupResult().numPopupsShowed, 3);
    EXPECT_EQ(Run(), "B1 walk C1");
    EXPECT_EQ(Run(true), "walk C1");
}

TEST_F(MapPopups, ATerminatedRunReportsWhatItShowedAndKeepsTheSessionStart)
{
    Prepare({{SessionStart, 3}});
    const auto fiber = New<Fiber>();
    fiber->Start(manager->Run(stage, false, -1));
    Step();
    fiber->Terminate();
    EXPECT_EQ(manager->GetPopupResult().numPopupsShowed, 1);
    // The terminated run did not use up the session start, so A begins again at A1 instead of
    // going on with A2.
    EXPECT_EQ(Run(false, -1), "A1 A2 A3");
}

TEST_F(MapPopups, APopupNeedsAnEntryAndAClassOfItsOwn)
{
    Prepare({{PreProgress}});
    EXPECT_THROW(manager->RegisterPopupObject(New<Feature<'A'>>(stage, 1)), Error);
    // Registering B passes although Prepare made an entry for A only; the lookup is what finds the
    // entry missing.
    manager->RegisterPopupObject(New<Feature<'B'>>(stage, 1));
    EXPECT_THROW(manager->LookUpConfigData(stage->config), Error);
}

using SamplePopups = BootedGameTest;

TEST_F(SamplePopups, EveryPopupOfTheBootHasAnEntry)
{
    BootGame();
    const auto config = Built<runtime::IConfigurationManager>()->GetConfig<PopupConfig>();
    EXPECT_NO_THROW(MapPopupManager::Instance()->LookUpConfigData(*config));
}

} // namespace
} // namespace fizzmere::map
