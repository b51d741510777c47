/*
 * Checks when CloudSynchronizationHandler starts a run and when it delivers the fetched data. One
 * Services object plays the four services that the handler takes and puts their calls into a
 * single journal, so the tests can compare the order across them. A run is set off by the end of
 * the boot, a direct request or the return to the foreground; delivery follows an accepted run or
 * the opening of the map.
 */
#include "accounts/sync/CloudSynchronizationHandler.h"

#include "accounts/device/DeviceRegistrator.h"
#include "accounts/sync/CloudSynchronizer.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "level/data/MainProgressionManager.h"
#include "map/MainMapView.h"
#include "popups/dialogs/MessageBoxView.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/RecordingLog.h"
#include "tests/support/ViewTest.h"

namespace fizzmere::accounts {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Every service that the handler drives, writing down what it was asked to do.
struct Services : ICloudSynchronizableDataDistributor,
                  ICloudSynchronizer,
                  IDeviceRegistrator,
                  foundation::IApplicationLifeCycleEvents
{
    void Deliver() override { journal.push_back("deliver"); }
    void RegisterCloudSynchronizable(Ref<ICloudSynchronizable>, int) override {}
    void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool) override {}
    bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() const override { return true; }
    void BootWasCompleted() override { BootCompleted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() const override { return true; }

    Routine CreateOrUpdateDevice(cloud::RequestPriority) override
    {
        journal.push_back("register");
        co_yield NextFrame;
    }
    bool ServerWasSilent() const override { return false; }

    Routine Synchronize(Ref<EnumeratorResult<bool>> result, bool isNewSession) override
    {
        // Written before the first wait, so a run that ends up refused shows in the journal too.
        journal.push_back(isNewSession ? "new session" : "resume");
        for (int frame = 0; frame < framesPerRun; ++frame)
            co_yield NextFrame;
        // Set after the waits, with accepts read at that moment; false plays a run that was
        // refused.
        result->value = accepts;
    }

    // Empties the journal while handing it over, so the next check sees just the entries made
    // since.
    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
    int framesPerRun = 1;
    bool accepts = true;
};

struct CloudSyncTrigger : EngineTest
{
    Ref<CloudSynchronizationHandler> MakeHandler()
    {
        return New<CloudSynchronizationHandler>(services, services, services, services);
    }

    const Ref<Services> services = New<Services>();
};

TEST_F(CloudSyncTrigger, TheFirstRunRegistersTheDeviceAndIsANewSessionWhoeverAsked)
{
    const auto log = New<RecordingLog>();
    const auto handler = MakeHandler();
    services->BootWasCompleted();
    // Already true before a step has passed, so it does not tell that the run is finished.
    EXPECT_TRUE(handler->HasSynced());
    // Registering and running wait one frame each, so five steps leave room to spare.
    Step(5);
    EXPECT_THAT(services->TakeJournal(), ElementsAre("register", "new session", "deliver"));
    EXPECT_THAT(log->text, HasSubstr("Running cloud synchronization, isNewSession =True\n"
                                     "Cloud synchronization completed\n"));

    // The device is not registered a second time. A direct request now counts as a resume, a
    // return to the foreground as a new session.
    handler->SynchronizeCloud();
    Step(5);
    services->ApplicationWillEnterForeground.Raise();
    Step(5);
    EXPECT_THAT(services->TakeJournal(), ElementsAre("resume", "deliver", "new session", "deliver"));
}

TEST_F(CloudSyncTrigger, ARefusedRunDeliversNothing)
{
    const auto handler = MakeHandler();
    handler->SynchronizeCloud();
    Step(5);
    // Drops the entries of the first run, which would be a new session even on a direct request.
    services->TakeJournal();

    // Made after the first run, so the text below comes from the refused one.
    const auto log = New<RecordingLog>();
    services->accepts = false;
    handler->SynchronizeCloud();
    Step(5);
    EXPECT_THAT(services->TakeJournal(), ElementsAre("resume"));
    EXPECT_THAT(log->text, HasSubstr("Cloud synchronization was already in progress, and was aborted.\n"));
}

using CloudSyncDelivery = BootedGameTest;

TEST_F(CloudSyncDelivery, HandsOverTheDataWhenTheMapIsAboutToAppear)
{
    BootGame();
    const auto services = New<Services>();
    // Nothing below calls the handler; the variable keeps it alive while it reacts to the views.
    const auto handler = New<CloudSynchronizationHandler>(services, services, services, services);

    // A message box is a view as well, but showing it must not set off a delivery.
    ui::UIViewManager::Instance()->ShowView<popups::MessageBoxView>({"Gate", "Come back tomorrow."});
    SettleViews();
    EXPECT_TRUE(services->TakeJournal().empty());

    const level::LevelProxy first = Built<level::IMainProgression>()->GetFarthestUnlockedLevelProxy();
    ui::UIViewManager::Instance()->FadeAndSwitchView<map::MainMapView>(
        {Any(map::MapViewInitData{.levelToFocus = first})});
    SettleViews();
    // No boot event was raised on this Services object, so the map alone causes the delivery, with
    // no registration or run before it.
    EXPECT_THAT(services->TakeJournal(), ElementsAre("deliver"));
}

} // namespace
} // namespace fizzmere::accounts
