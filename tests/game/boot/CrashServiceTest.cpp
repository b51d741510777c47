/*
 * Checks that the crash services pass on what their reporter says about the last session, first
 * over a scripted reporter and then over the one that the boot builds. The second part needs three
 * runs in a row, each in its own process: one that crashes, one that must be told so and ends in
 * order, and one that must be told nothing of it.
 */
#include "analytics/client/ICrashService.h"
#include "core/Error.h"
#include "crash/reporting/EmbraceCrashReporter.h"
#include "engine/EngineLog.h"
#include "foundation/fibers/FiberCtrl.h"
#include "game/boot/providers/EmbraceCrashService.h"
#include "meta/stats/UserCareManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/Process.h"

namespace fizzmere::game {
namespace {

// The answer can be changed after the services are built, which shows whether they ask again or
// keep a copy.
class ScriptedReporter : public crash::reporting::ICrashReporter
{
public:
    bool crashed = false;
    bool DidCrashInLastSession() override { return crashed; }
    std::string ToString() const override { return "ScriptedReporter"; }
};

TEST(EmbraceCrashServices, AreRecordsOverTheirReporterAndAskItEveryTime)
{
    const auto reporter = New<ScriptedReporter>();
    const EmbraceCrashService service(reporter);
    CrashRecoveryEmbraceCrashService recovery(reporter);
    EXPECT_FALSE(service.DidCrashInLastSession());
    EXPECT_FALSE(recovery.DidCrashInLastSession());
    reporter->crashed = true;
    EXPECT_TRUE(service.DidCrashInLastSession());
    EXPECT_TRUE(recovery.DidCrashInLastSession());

    // The text asks the reporter too, so it says True only since the change above.
    EXPECT_EQ(service.ToString(),
              "EmbraceCrashService { CrashReporter = ScriptedReporter, DidCrashInLastSession = True }");
    // Services over the same reporter are equal, and equal values have to share a hash.
    EXPECT_TRUE(service == EmbraceCrashService(reporter));
    EXPECT_EQ(service.Hash(), EmbraceCrashService(reporter).Hash());
    EXPECT_FALSE(service == EmbraceCrashService(New<ScriptedReporter>()));
}

Routine FailAfterAFrame()
{
    co_yield NextFrame;
    throw Error("The wafers ran out");
}

class CrashServices : public BootedGameTest
{
protected:
    // Asks by three routes, which have to agree: the published service, the recovery service and
    // the care manager.
    static void ExpectTheBootToAnswer(bool crashed)
    {
        BootGame();
        EXPECT_EQ(Built<analytics::ICrashService>()->DidCrashInLastSession(), crashed);
        EXPECT_EQ(CrashRecoveryEmbraceCrashService(Built<crash::reporting::ICrashReporter>()).DidCrashInLastSession(),
                  crashed);
        // What the crashed run had in care comes back.
        EXPECT_EQ(meta::UserCareManager::Instance()->CrashedInLastSession(), crashed);
    }
};

TEST_F(CrashServices, AnswerTrueForTheWholeRunAfterACrashAndFalseAfterACleanOne)
{
    RunInOwnProcess([] {
        ExpectTheBootToAnswer(false);
        const auto inventory = Built<player_state::IInventoryManager>();
        inventory->Add(player_state::InventoryItem::Coin, 50, "test");
        // Care for coins begins before the 20 are spent and is not ended, so the crash comes in
        // the middle of it.
        meta::UserCareManager::Instance()->StartCare(player_state::InventoryItem::Coin);
        inventory->Consume(player_state::InventoryItem::Coin, 20, "Continue");
        FiberCtrl::Pool().Run(FailAfterAFrame());
        ASSERT_TRUE(StepUntil(Engine::IsQuitRequested, 1));
        // Takes the error that was raised on purpose out of the log. This run ends without
        // Engine::Shutdown, unlike the next.
        EngineLog::TakeEscapedErrors();
    });
    RunInOwnProcess([] {
        ExpectTheBootToAnswer(true);
        // The answer has to hold for the whole run and not just for the first question.
        Step(120);
        EXPECT_TRUE(Built<analytics::ICrashService>()->DidCrashInLastSession());
        Engine::Shutdown();
    });
    RunInOwnProcess([] { ExpectTheBootToAnswer(false); });
}

} // namespace
} // namespace fizzmere::game
