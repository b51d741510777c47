/*
 * Runs the tournament's map: it builds the dots, starts levels from them and leads the player
 * through the start and end of a tournament. ViewDidAppear starts StartupSequence, which hands the
 * view to the manager as flow provider and, on success, refreshes the map and may open a level.
 * The end event runs EndSequence on the same fiber and then the startup again. ShowTournamentEnded
 * stores the rank that ShowReward later opens the prizes with, so it has to come first.
 * TournamentDot draws a single dot from the manager's progress.
 */
#include "events/tournament/views/TournamentMapView.h"

#include "board_view/audio/AudioManager.h"
#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "events/tournament/TournamentLevelDatabase.h"
#include "events/tournament/TournamentSetup.h"
#include "events/tournament/views/TournamentInfoView.h"
#include "events/tournament/views/TournamentLeaderboardView.h"
#include "events/tournament/views/TournamentNoticeViews.h"
#include "events/tournament/views/TournamentSelectView.h"
#include "events/tournament/views/TournamentTutorialView.h"
#include "events/tournament/views/TournamentViewButtons.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/analytics/Analytics.h"
#include "level/data/SoundDatabase.h"
#include "level/flows/Flow.h"
#include "level/flows/TournamentLevelFlow.h"
#include "map/MainMapView.h"
#include "map/MapViewBase.h"
#include "map/avatars/MapAvatarController.h"
#include "map/avatars/MapAvatarDataRetrievers.h"
#include "map/streaming/MapStreamerCollection.h"
#include "popups/lives/NoMoreLivesView.h"
#include "ui/input/UICamera.h"
#include "ui/panels/UIScrollablePanel.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/quads/UIResourceQuad.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::events {

using foundation::ManagerRepository;
using ui::UIViewManager;

namespace {

// In list units a second, for the scroll to the player's row in the final standings.
constexpr float EndFocusSpeed = 750;

Ref<TournamentManager> Manager()
{
    return TournamentManager::Instance();
}

/// Keeps the input off from its making until Release, or until the routine ends if it never gets there.
class InputHold
{
public:
    InputHold() { ui::UICamera::DisableInput(); }

    /// Yield it at once, so that a routine that is terminated gives the input back too.
    Fiber::OnExit OnExit() const
    {
        // Captures the shared flag and not the hold itself, so the handler still works when the
        // InputHold is already gone.
        return {[off = off] { GiveBack(*off); }};
    }

    void Release() const { GiveBack(*off); }

private:
    static void GiveBack(bool& off)
    {
        // The exchange lets the input be enabled once per hold: after Release, the exit handler
        // finds false and does nothing.
        if (std::exchange(off, false))
            ui::UICamera::EnableInput();
    }

    std::shared_ptr<bool> off = std::make_shared<bool>(true);
};

} // namespace

Vector2 TournamentMapView::CalculateViewSizeForScreen(Vector2 screenSize)
{
    return map::MapViewSizeForScreen(screenSize, map::PaintedMapHeight(mapStreamer));
}

void TournamentMapView::ViewLoad(const ui::ViewParameters&)
{
    const Any first = Parameter(0);
    const auto* given = first.TryGet<level::LevelProxy>();
    // Without a level the proxy is set to Invalid, so a pooled view doesn't keep the one from an
    // earlier showing.
    levelToShow = given ? *given : level::LevelProxy::Invalid;
}

void TournamentMapView::ViewWillAppear()
{
    board_view::AudioManager::Instance()->SetMusic(level::SoundDatabase::Instance()->menuMusic, true);
    const auto maps = ManagerRepository::Get<map::IMapStreamerCollection>();
    // Comes before Initialize, which builds the map from this collection.
    maps->UpdateLevelDatabasesIfAvailable();
    // A streamer builds its map once; a pooled view keeps it.
    if (!std::exchange(streamerBuilt, true))
        mapStreamer->Initialize(map::MapIdentifier::Tournament, *maps);
    // The flag keeps a second appearance from subscribing twice. Unlike streamerBuilt it is reset,
    // by Unsubscribe, when the view disappears.
    if (!std::exchange(listensToDots, true))
        mapStreamer->MapDotClicked.Subscribe(this, &TournamentMapView::OnDotClicked);
    // As the other maps do: the player's dot in sight, and the map within its ends whatever the screen.
    mapStreamer->FocusCameraOnLevel(Manager()->GetHighestUnlockedLevel());

    avatars = Owner()->GetComponentInChildren<map::MapAvatarController>(Inactive::Include);
    if (avatars)
    {
        // The level is passed as a function, so the avatars can ask for the progress of the moment
        // instead of keeping today's number.
        avatars->Initialize(New<map::MapAvatarControllerDataRetriever>(
            mapStreamer, [] { return Manager()->GetHighestUnlockedLevel(); }, false));
        avatars->UpdateAllAvatars();
    }
    level::Analytics::ChangeContexts(&level::MasterContext::Tournament);
}

void TournamentMapView::ViewDidAppear()
{
    startupFiber->Start(StartupSequence());
}

// Terminating the fiber also runs the exit handlers of its routines, so an InputHold that is still
// active gives the input back.
void TournamentMapView::ViewWillDisappear()
{
    Unsubscribe();
    startupFiber->Terminate();
}

// Can be called in any state: each flag says whether there is something to unsubscribe, and is
// cleared along the way.
void TournamentMapView::Unsubscribe()
{
    if (std::exchange(listensToDots, false))
        mapStreamer->MapDotClicked.Unsubscribe(this, &TournamentMapView::OnDotClicked);
    if (std::exchange(listensToEnd, false))
        Manager()->Cloud().TournamentEndedEvent.Unsubscribe(this, &TournamentMapView::OnTournamentEnded);
}

void TournamentMapView::SubscribeTournamentEnded()
{
    if (!std::exchange(listensToEnd, true))
        Manager()->Cloud().TournamentEndedEvent.Subscribe(this, &TournamentMapView::OnTournamentEnded);
}

void TournamentMapView::Refresh()
{
    mapStreamer->ForceRespawn();
    if (avatars)
        avatars->UpdateAllAvatars();
}

// If the flow doesn't succeed, the player goes back to the main map and nothing else here happens.
// The end event is subscribed to only after success.
Routine TournamentMapView::StartupSequence()
{
    auto succeeded = std::make_shared<bool>(false);
    co_yield Manager()->StartFlow(Ref<TournamentManager::IFlowProvider>(this),
                                  [succeeded](bool didSucceed) { *succeeded = didSucceed; });
    if (!*succeeded)
    {
        UIViewManager::Instance()->FadeAndSwitchView<map::MainMapView>();
        co_return;
    }

    SubscribeTournamentEnded();
    if (!UIViewManager::Instance()->FindView<TournamentViewButtons>())
        UIViewManager::Instance()->ShowView<TournamentViewButtons>();
    Refresh();

    // A level given as parameter wins over the highest unlocked one.
    int dot = levelToShow.IsValid() ? levelToShow.Index() : Manager()->GetHighestUnlockedLevel();
    // Used once: when EndSequence runs the startup again, the old level must not open in the new
    // tournament.
    levelToShow = level::LevelProxy::Invalid;
    if (dot < 0)
        co_return;
    const auto database = Manager()->GetLevelDatabase();
    // The number compared is that of the database's groups, which is at least that of the dots.
    if (!database || dot >= database->NumberOfAvailableLevels())
        co_return;
    TryStartDot(dot);
}

// Does nothing without an active tournament, and with no lives left shows the lives view instead.
// A dot beyond the highest unlocked level is ignored: with 4 as the highest, dots 0 to 4 start and
// 5 doesn't.
void TournamentMapView::TryStartDot(int dotId)
{
    const auto manager = Manager();
    if (!manager->Cloud().TournamentActive())
        return;
    if (manager->Lives() < 1)
    {
        UIViewManager::Instance()->ShowView<popups::NoMoreLivesView>({Any(true)});
        return;
    }
    const level::LevelProxy level = manager->GetLevelFromDotId(dotId);
    if (level.Index() <= manager->GetHighestUnlockedLevel())
        level::Flow::Start(New<level::TournamentLevelFlow>(level));
}

void TournamentMapView::OnTournamentEnded()
{
    // While a level flow is running the event is passed over, so the end views don't open on top
    // of a level.
    if (level::Flow::Current())
        return;
    // Uses the startup's fiber, so ViewWillDisappear stops this sequence as well.
    startupFiber->Start(EndSequence());
}

Routine TournamentMapView::EndSequence()
{
    co_yield Manager()->EndFlow(Ref<TournamentManager::IFlowProvider>(this));
    co_yield StartupSequence();
}

Routine TournamentMapView::JoinNewTournament()
{
    co_yield UIViewManager::Instance()->ShowView<TournamentSelectView>()->WaitForClose();
    // Closing the selection without joining skips the tutorial.
    if (Manager()->Cloud().TournamentJoined())
        co_yield UIViewManager::Instance()
            ->ShowView<TournamentTutorialView>({Any(TournamentSetup::Instance()->tutorialSteps)})
            ->WaitForClose();
}

Routine TournamentMapView::ShowTournamentEnded()
{
    // Leaves just the map open, so the end views don't have to share the screen with a popup.
    UIViewManager::Instance()->CloseAll({Weak<UIView>(this)});
    co_yield UIViewManager::Instance()->ShowView<TournamentEndedView>()->WaitForClose();

    // Taken after the ended view has closed, as the player needs the input to close that one.
    const InputHold input;
    co_yield input.OnExit();
    // The true keeps the list from opening at the player's row, so that the scroll below has a way
    // to go.
    const auto standings = UIViewManager::Instance()->ShowView<TournamentLeaderboardView>({Any(true)});
    const auto view = standings->View();
    // The title shows the time left, which has no meaning once the tournament is over.
    if (view->Title())
        view->Title()->Owner()->SetActive(false);
    co_yield view->AnimateFocusOfPlayer(EndFocusSpeed);
    co_yield FiberHelper::Wait(0.3f);
    view->Close(0);
    input.Release();
    // Stored for ShowReward, which shows the prizes of this rank.
    tournamentEndRank = Manager()->GetCurrentRank();
}

// The tier is an index into the prizes of tournamentEndRank; the avatar climbs to that row, and
// the same number picks the debriefing message.
Routine TournamentMapView::ShowReward(TournamentPrizeConfig, int prizeTier)
{
    const InputHold input;
    co_yield input.OnExit();
    const auto info = UIViewManager::Instance()->ShowView<TournamentInfoView>({Any(tournamentEndRank)});
    co_yield info->View()->AnimateAvatar(prizeTier);
    info->View()->Close(0);
    // The input has to be back before the debriefing, which waits for the player to close it. A
    // tier without a message ends here.
    input.Release();

    if (const auto* debriefing = TournamentSetup::Instance()->GetDebriefingMessage(prizeTier))
        co_yield UIViewManager::Instance()
            ->ShowView<TournamentTutorialView>({Any(std::vector<TournamentSetup::TutorialStep>{*debriefing})})
            ->WaitForClose();
}

void TournamentMapView::Describe(TypeBuilder<TournamentMapView>& type)
{
    type.Name("TournamentMapView")
        .Base<UIView>()
        .Field("mapStreamer", &TournamentMapView::mapStreamer)
        .Field("scrollPanel", &TournamentMapView::scrollPanel);
}

bool TournamentDot::IsUnlocked() const
{
    return TournamentManager::Instance()->GetHighestUnlockedLevel() >= levelId;
}

// A dot is completed once the one after it is unlocked: with 4 as the highest unlocked level, dots
// 0 to 3 are completed and 4 is merely unlocked.
bool TournamentDot::IsCompleted() const
{
    return TournamentManager::Instance()->GetHighestUnlockedLevel() - 1 >= levelId;
}

void TournamentDot::SetLevelId(int value)
{
    levelId = value;
    // Redrawn at once, since score, stars and lock all depend on the id.
    UpdateUI();
}

void TournamentDot::UpdateUI()
{
    const auto manager = TournamentManager::Instance();
    // Without a manager there is no progress to show, so the dot keeps its look.
    if (!manager)
        return;
    if (nameLabel)
        nameLabel->SetText(L::FormatNumber(manager->GetScoreForDot(levelId)));
    const bool unlocked = IsUnlocked();
    // The two roots are opposites, so a dot that has both shows exactly one. Label, roots and
    // stars may each be absent.
    if (enabledRoot)
        enabledRoot->SetActive(unlocked);
    if (disabledRoot)
        disabledRoot->SetActive(!unlocked);
    if (stars)
        stars->SetStars(manager->GetStarsForDot(levelId), 0);
}

void TournamentDot::Describe(TypeBuilder<TournamentDot>& type)
{
    type.Name("TournamentDot")
        .Base<map::MapDotBase>()
        .Field("enabledRoot", &TournamentDot::enabledRoot)
        .Field("disabledRoot", &TournamentDot::disabledRoot)
        .Field("completedRoot", &TournamentDot::completedRoot)
        .Field("nameLabel", &TournamentDot::nameLabel)
        .Field("stars", &TournamentDot::stars)
        .Field("objectiveIcon", &TournamentDot::objectiveIcon)
        .Field("disabledIconColor", &TournamentDot::disabledIconColor)
        .Field("levelId", &TournamentDot::levelId);
}

void TournamentMap::Describe(TypeBuilder<TournamentMap>& type)
{
    type.Name("TournamentMap").Base<Component>().Field("background", &TournamentMap::background);
}

} // namespace fizzmere::events
