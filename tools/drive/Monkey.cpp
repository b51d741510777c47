// The restless player: what it does from one action to the next, and what it watches after every frame. What it reads
// off the screen and its count of the game's views each have a Monkey source of their own beside this one.

#include "tools/drive/Monkey.h"

#include "board/boosters/BoosterBar.h"
#include "board/session/LevelSession.h"
#include "board_view/systems/BoosterButton.h"
#include "core/Error.h"
#include "engine/Engine.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "foundation/boot/ManagerRepository.h"
#include "level/game_screen/GameView.h"
#include "liveops/surveys/SurveyButton.h"
#include "liveops/surveys/SurveyIntroView.h"
#include "liveops/surveys/SurveyMultiOptionsView.h"
#include "liveops/surveys/SurveyQuestionnaireView.h"
#include "map/elements/MapDot.h"
#include "platform/ads/AdNetworkStandIn.h"
#include "platform/deep_links/DeepLinkingPlugin.h"
#include "platform/device/Activity.h"
#include "platform/device/OnScreenKeyboard.h"
#include "platform/notifications/LocalNotificationService.h"
#include "platform/oauth/OAuthPlugin.h"
#include "platform/store/StoreStandIn.h"
#include "player_state/inventory/InventoryManager.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"
#include "tools/drive/LevelPlayer.h"
#include "tools/drive/MonkeySight.h"
#include "tools/drive/MonkeyViews.h"
#include "tools/drive/SceneSearch.h"
#include "ui/input/UIButton.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIView.h"
#include "ui/views/UIViewManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>

namespace fizzmere::drive {

using namespace MonkeySight;
using namespace MonkeyViews;

namespace {

using board::LevelSession;
using SessionState = LevelSession::SessionState;

constexpr std::array<Vector2Int, 4> screenSizes{{{540, 960}, {540, 1170}, {1280, 720}, {720, 1280}}};

/// Where a player who has come to see to their account or their progress mostly goes on, by the method that the button
/// runs, and how often in a hundred: asked whether to delete their data for good, having come that far, to delete it;
/// offered the backup that support sent, to restore it; told that the game no longer offers Facebook, to change the
/// account; in the settings, to sign in or to their account; there, to sign out or, once a Facebook player, to change
/// it; and in the sign-in, the sign-out or the change of account, to the provider's button.
constexpr std::array<std::pair<std::string_view, int>, 8> accountSteps{{
    {"ConfirmButtonClicked", 50},
    {"Applied", 50},
    {"OnChangeAccountClicked", 60},
    {"ButtonSocialLoginClicked", 40},
    {"MyAccountClicked", 40},
    {"LogoutButtonClicked", 40},
    {"SwitchAccountButtonClicked", 60},
    {"OnPlatformButtonClicked", 60},
}};

/// The two who share the phone, each with an account of their own.
constexpr std::array<const char*, 2> People()
{
    return {"Sample Player", "Second Player"};
}

bool HasRunOutOfMoves(SessionState state)
{
    return state == SessionState::NoMoreMoves || state == SessionState::BombsTimedOut;
}

} // namespace

Monkey::Monkey(Driver& driver, std::uint64_t seed) : driver(driver), chance(seed)
{
    driver.WatchFrames([this] { Observe(); });
}

Monkey::~Monkey()
{
    driver.WatchFrames({});
    if (const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance(); views && viewToken != EventToken::None)
        views->ViewWillAppear.Unsubscribe(viewToken);
    if (followed)
        followed->StateChanged.Unsubscribe(followToken);
}

void Monkey::Run(int actions)
{
    // Either of the two who share the phone may be the one who signs in.
    platform::OAuthPlugin::Instance().SetNextAnswer({platform::AccountChoice::Approve, People()[Below(2)]});
    const int done = Play(actions);
    const std::string closing =
        done < actions ? fmt::format(" (the game closed after {}, to start again with the progress taken)", done) : "";
    std::vector<std::string> ends;
    for (const auto& [end, count] : levelEnds)
        ends.push_back(fmt::format("{} {}", count, end));
    if (shippedViews.empty())
        shippedViews = ShippedViews();
    const std::set<std::string> views = TheGamesViews(shippedViews);
    std::vector<std::string> seen;
    std::vector<std::string> unseen;
    for (const std::string& view : views)
        (viewsSeen.contains(view) ? seen : unseen).push_back(view);
    fmt::print("monkey: {} actions{}; views seen: {} of {}: {}; not seen: {}; levels: {}; not counted, as no control "
               "opens them: {}\n",
               actions, closing, seen.size(), views.size(), fmt::join(seen, ", "),
               unseen.empty() ? "none" : fmt::format("{}", fmt::join(unseen, ", ")),
               ends.empty() ? "none ended" : fmt::format("{}", fmt::join(ends, ", ")),
               fmt::join(viewsNoControlOpens, ", "));
}

int Monkey::Play(int actions)
{
    for (int action = 0; action < actions; ++action)
    {
        if (Engine::IsQuitRequested())
        {
            if (!tookProgress)
                throw Error(fmt::format("The game quit by itself after {} actions", action));
            return action;
        }
        Act();
        RunFrames(1 + Below(12));
        // Overlays and views that the game made itself come on the screen without the view manager's word.
        for (const Weak<SceneObject>& view : FindActive("UIView"))
            viewsSeen.insert(TemplateOf(*view));
    }
    return actions;
}

void Monkey::Watch(double seconds)
{
    RunFrames(static_cast<int>(seconds * Engine::FramesPerSecond));
}

void Monkey::Act()
{
    // An ad that may be closed mostly is: by its own close button, which no view of the game holds.
    if (Below(100) < 70 && CloseAnAd())
        return;

    // Where the game asks for a text, such as a message to support or the name to sign it with, it mostly writes one.
    if (platform::OnScreenKeyboard::IsShowing() && Below(100) < 70)
        return Write();

    // A player who opened the support's conversation mostly writes to it, and gives their name when asked.
    if (const std::optional<Vector2> field = WhereToWriteToSupport(); field && Below(100) < 40)
        return Tap(*field);

    // A tutorial that points at something is mostly followed.
    if (const std::optional<Vector2> pointed = WhereATutorialPoints(); pointed && Below(100) < 80)
        return Tap(*pointed);

    if (AnswerASurvey())
        return;

    if (GoOnWithTheAccount())
        return;

    // On the main map, with an event's reward waiting on the event's own map, a player mostly goes to fetch it.
    if (IsOnTheMainMap() && Below(100) < 60)
        for (const Weak<ui::UIButton>& button : ButtonsToAWaitingReward())
            if (const std::optional<Vector2> point = ReachablePointOf(button))
                return Tap(*point);

    // On a board that takes taps it mostly plays, keenly, carelessly or restlessly by the level, so that levels end
    // in every way they can.
    const int playShare = mood == Mood::Restless ? 60 : 92;
    const LevelPlayer::Skill skill = mood == Mood::Careless || (mood == Mood::Restless && Below(3) == 0)
                                         ? LevelPlayer::Skill::Bad
                                         : LevelPlayer::Skill::Sensible;
    const std::optional<board::Point> cell = LevelPlayer(driver).ChooseCell(skill);
    // Now and then it reaches for a booster of the bar instead, mostly one that it has run out of, to see how it gets
    // more: so the boosters run out, and the shop's offer of more, or the note that they are not for sale, comes up.
    if (cell && Below(100) < 4 && TapABooster())
        return;
    if (cell && Below(100) < playShare)
        return LevelPlayer(driver).TapCell(*cell);
    // While the board is busy a player mostly waits for it.
    if (!cell && IsBoardBusy() && Below(100) < playShare)
        return RunFrames(6);

    // Out of lives on the main map, a player still goes for a level first, and meets the offer of more.
    if (IsOnTheMainMap() && IsOutOfLives() && Below(100) < 80 && TapALevel())
        return;

    // Back on the map after a won level, at times it leaves the game for days, so that the events that it played in
    // end while it is away and it comes back to their rewards; not while a reward waits on an event's map, which it
    // fetches first. After a lost one it stays, and may run out of lives.
    if (wonALevel && !GameScreen())
    {
        wonALevel = false;
        if (Below(100) < 35 && !IsARewardWaiting())
            return JumpTheClock(Below(2) == 0 ? 26 * 3600 : 3 * 24 * 3600 + 600);
    }

    // On an event's own map it at times leaves the game for a day, and comes back to that map: the main map that it
    // goes back to later then starts the new session with its popups.
    if (IsOnAnEventsMap())
    {
        cameFromAnEventsMap = true;
        if (!IsARewardWaiting() && Below(100) < 3)
            return JumpTheClock(26 * 3600, true);
    }
    // Back on the main map from there, once the map has come to rest, it at times leaves the game for a day from the
    // main map: that map, having no level to offer, then greets the new session with all of its popups, the offers
    // among them.
    else if (cameFromAnEventsMap && IsTheMainMapAtRest())
    {
        cameFromAnEventsMap = false;
        if (!IsARewardWaiting() && Below(100) < 25)
            return JumpTheClock(26 * 3600, true);
    }

    // On the map, it often goes for a level.
    if (Below(100) < 30 && TapALevel())
        return;

    const int roll = Below(100);
    if (roll < 53)
        TapAButton();
    else if (roll < 71)
        TapAnywhere();
    else if (roll < 79)
        Drag();
    else if (roll < 87)
    {
        if (!AsksForConsent())
            driver.PressBack();
    }
    else if (roll < 90)
        Resize();
    else if (roll < 94)
        JumpTheClock();
    else if (roll < 96)
        VisitTheBackground();
    else if (roll < 99)
        ChangeTheAnswers();
    else
        Pause();
}

/// A player who takes up a survey mostly sees it through: its intro is taken up more often than not, and on its
/// questionnaire it mostly answers a statement of the page, as it pleases, or goes on once each has an answer. False
/// when no survey asks, or when it does something else this time.
bool Monkey::AnswerASurvey()
{
    const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance();
    const Weak<ui::UIView> top = views ? views->GetTopLayerView() : nullptr;
    std::vector<Weak<ui::UIButton>> choices;
    if (const auto* intro = dynamic_cast<liveops::surveys::SurveyIntroView*>(top.Get()))
    {
        if (Below(100) >= 60)
            return false;
        for (const Weak<ui::UIButton>& button : intro->Owner()->GetComponentsInChildren<ui::UIButton>())
            if (button->methodName == "OnPositiveOptionClick")
                choices.push_back(button);
    }
    else if (const auto* questionnaire = dynamic_cast<liveops::surveys::SurveyQuestionnaireView*>(top.Get()))
    {
        if (Below(100) >= 90)
            return false;
        const std::vector<Weak<liveops::surveys::SurveyMultiOptionsView>> rows = questionnaire->ShownRows();
        const Weak<liveops::surveys::SurveyButton> next = questionnaire->NextButton();
        if (next && next->IsClickable() && (rows.empty() || Below(2) == 0))
            choices.push_back(next->OptionButton());
        else if (!rows.empty())
            for (const Weak<liveops::surveys::SurveyButton>& answer :
                 rows[Below(static_cast<int>(rows.size()))]->Buttons())
                choices.push_back(answer->OptionButton());
    }
    std::erase_if(choices, [](const Weak<ui::UIButton>& button) { return !button || !ReachablePointOf(button); });
    if (choices.empty())
        return false;
    Tap(*ReachablePointOf(choices[Below(static_cast<int>(choices.size()))]));
    return true;
}

/// Mostly the next step on the account's way, where the screen shows one; false when none shows, or when it does
/// something else this time.
bool Monkey::GoOnWithTheAccount()
{
    std::optional<std::pair<std::size_t, Vector2>> next;
    for (const Weak<ui::UIButton>& button : Scene::FindComponents<ui::UIButton>())
    {
        const auto step = std::ranges::find(accountSteps, std::string_view(button->methodName),
                                            &std::pair<std::string_view, int>::first);
        const auto index = static_cast<std::size_t>(step - accountSteps.begin());
        if (step == accountSteps.end() || (next && next->first <= index))
            continue;
        if (const std::optional<Vector2> point = ReachablePointOf(button))
            next.emplace(index, *point);
    }
    if (!next || Below(100) >= accountSteps[next->first].second)
        return false;
    Tap(next->second);
    return true;
}

/// False when no ad covers the game, or when the one that does may not be closed yet.
bool Monkey::CloseAnAd()
{
    const std::optional<Rect> button = platform::AdNetworkStandIn::Instance().CloseButton();
    if (!button)
        return false;
    driver.Tap(button->Center());
    return true;
}

/// A quarter of the time one that goes on, such as Play or a purchase, where the screen has one; half the time, one
/// that it has pressed the least, as a player who looks around does: the map's side buttons, the settings, the shop,
/// the support, and the account menus behind them.
void Monkey::TapAButton()
{
    auto buttons = ReachableButtons();
    if (buttons.empty())
        return TapAnywhere();
    auto goingOn = buttons;
    std::erase_if(goingOn, [](const auto& entry) { return entry.first->mood != ui::UIButton::ButtonMood::Confirm; });
    const int how = Below(4);
    if (!goingOn.empty() && how == 0)
        buttons = std::move(goingOn);
    else if (how == 1 || how == 2)
    {
        const auto pressesOf = [this](const auto& entry) {
            const auto found = presses.find(PathOf(*entry.first->Owner()));
            return found == presses.end() ? 0 : found->second;
        };
        const int least = pressesOf(*std::ranges::min_element(buttons, {}, pressesOf));
        std::erase_if(buttons, [&](const auto& entry) { return pressesOf(entry) > least; });
    }
    const auto& [button, point] = buttons[Below(static_cast<int>(buttons.size()))];
    ++presses[PathOf(*button->Owner())];
    Tap(point);
}

/// On the level's booster bar, one that may be used: mostly one of those that have run out, where any has, else any of
/// them; false when the bar shows none that a tap reaches.
bool Monkey::TapABooster()
{
    const bool hasInventory = foundation::ManagerRepository::Has<player_state::IInventoryManager>();
    std::vector<Vector2> all;
    std::vector<Vector2> runOut;
    for (const Weak<board::BoosterBar>& bar : Scene::FindComponents<board::BoosterBar>())
        for (const Weak<board_view::BoosterButton>& button : bar->GetBoosterButtons())
        {
            if (!button || button->Disabled() || button->Locked())
                continue;
            const Weak<ui::UIButton> tapped = button->GetButton();
            const std::optional<Vector2> point = tapped ? ReachablePointOf(tapped) : std::nullopt;
            if (!point)
                continue;
            all.push_back(*point);
            if (hasInventory && !button->Free() &&
                foundation::ManagerRepository::Get<player_state::IInventoryManager>()->GetAmount(button->BoosterId()) ==
                    0)
                runOut.push_back(*point);
        }
    const std::vector<Vector2>& choices = !runOut.empty() && Below(100) < 80 ? runOut : all;
    if (choices.empty())
        return false;
    Tap(choices[Below(static_cast<int>(choices.size()))]);
    return true;
}

/// Mostly the newest level that is open, as a player on the map does; false when no open level can be tapped.
bool Monkey::TapALevel()
{
    std::vector<std::pair<int, Vector2>> open;
    for (const Weak<map::LevelDot>& dot : Scene::FindComponents<map::LevelDot>())
        if (const Weak<ui::UIButton> button = dot->Owner()->GetComponent<ui::UIButton>(); button && dot->IsUnlocked())
            if (const std::optional<Vector2> point = ReachablePointOf(button))
                open.emplace_back(dot->Level().HumanNumber(), *point);
    if (open.empty())
        return false;
    std::ranges::sort(open, std::greater{}, &std::pair<int, Vector2>::first);
    Tap(open[Below(4) == 0 ? Below(static_cast<int>(open.size())) : 0].second);
    return true;
}

void Monkey::TapAnywhere()
{
    Tap(AnyPoint());
}

/// A few words, and Return, as a player who writes to support does.
void Monkey::Write()
{
    constexpr std::array texts{"I lost my progress, can you help?", "Where did my coins go?", "Tabby", "thx",
                               "The level will not start"};
    Input::PostText(texts[Below(static_cast<int>(texts.size()))]);
    RunFrames(2);
    Input::PostKey(KeyCode::Return, true);
    Input::PostKey(KeyCode::Return, false);
}

/// With the mouse, or as a phone's player does: with a finger, and at times with a second one somewhere else at once.
void Monkey::Tap(Vector2 point)
{
    // A keen player stays on the level to the end.
    if (QuitsTheGame(point) || (mood == Mood::Keen && GameScreen() && Says(point, {"Quit level"})))
        return;
    // Now and then it takes the progress that it is offered, after which the game closes to start again with it.
    if (ClosesTheGameForProgress(point))
    {
        if (Below(3) != 0)
            return;
        tookProgress = true;
    }
    const int how = Below(10);
    if (how < 6)
        return driver.Tap(point);
    std::vector<Touch> fingers{{1, point, TouchPhase::Began}};
    if (how == 9)
        if (const Vector2 other = AnyPoint(); !QuitsTheGame(other) && !ClosesTheGameForProgress(other))
            fingers.push_back({2, other, TouchPhase::Began});
    for (const Touch& finger : fingers)
        Input::PostTouch(finger);
    for (const Touch& finger : fingers)
        Input::PostTouch({finger.fingerId, finger.position, TouchPhase::Ended});
    RunFrames(2);
}

void Monkey::Drag()
{
    const Vector2 from = AnyPoint();
    const Vector2 to = AnyPoint();
    if (!QuitsTheGame(from) && !QuitsTheGame(to) && !ClosesTheGameForProgress(from) && !ClosesTheGameForProgress(to))
        driver.Drag(from, to);
}

void Monkey::Resize()
{
    const Vector2Int size = screenSizes[Below(static_cast<int>(screenSizes.size()))];
    Screen::Resize(size.x, size.y);
    RunFrames(1);
}

/// Against the stand-in backend its clock jumps as well, so that the live events that it runs start and end: the
/// shortest last half an hour, the longest three days.
/// In a level, as a player who stays on it, only by seconds, so that lives lost in a row may run out; and so too out of
/// lives, as a player who still looks for a way to play on before leaving the game, and while an event's reward waits
/// on its map, as a player who goes for it before leaving.
void Monkey::JumpTheClock()
{
    constexpr std::array<int, 6> jumps{5, 90, 1800, 26 * 3600, 2 * 24 * 3600, 3 * 24 * 3600 + 600};
    const int choices = GameScreen() || IsOutOfLives() || IsARewardWaiting() ? 2 : static_cast<int>(jumps.size());
    JumpTheClock(jumps[Below(choices)]);
}

/// Nobody leaves in the instant between the sign-in's answer and the exchange of its code, which the provider keeps for
/// only a minute: the player stays while the sign-in talks to its provider. In the background no frames pass, so
/// there it has left already.
void Monkey::StayWhileSigningIn()
{
    for (int frame = 0;
         frame < 5 * Engine::FramesPerSecond && !Engine::IsPaused() && platform::OAuthPlugin::Instance().IsSigningIn();
         ++frame)
        RunFrames(1);
}

void Monkey::JumpTheClock(int seconds, bool leaves)
{
    StayWhileSigningIn();
    // A day or more away is as often spent with the game in the background, as a player who leaves it does, whose
    // return starts a new session, as with the game left open on the screen all along.
    leaves = !Engine::IsPaused() && (leaves || (seconds >= 24 * 3600 && Below(2) == 0));
    if (leaves)
        platform::Activity::MoveToBackground();
    RunLine(driver, fmt::format("skip {}", seconds));
    if (leaves)
        platform::Activity::MoveToForeground();
}

/// At times it comes back through what the phone shows meanwhile: one of the game's notifications in the tray, or a
/// link in a mail that gives a gift, which it may have taken already or which may not hold at all.
void Monkey::VisitTheBackground()
{
    StayWhileSigningIn();
    platform::Activity::MoveToBackground();
    // Away, the backend's time passes as the phone's does: mostly ten minutes or none, and at times longer than the
    // pause after which the game starts a new session, which greets the player with that session's popups, on a day
    // that has brought no new event to crowd them out.
    if (const int away = Below(4); away < 2)
        JumpTheClock(600);
    else if (away == 2)
        JumpTheClock(2400);
    const int how = Below(6);
    if (how == 0)
        TapANotification();
    else if (how == 1)
    {
        constexpr std::array links{"velmorafizzmere://engagement-reward/welcome-gift?source=mail",
                                   "velmorafizzmere://engagement-reward/welcome-gift",
                                   "velmorafizzmere://engagement-reward/spring-gift"};
        platform::DeepLinkingPlugin::OpenWith(links[Below(static_cast<int>(links.size()))]);
    }
    platform::Activity::MoveToForeground();
}

void Monkey::TapANotification()
{
    platform::LocalNotificationService& phone = platform::LocalNotificationService::Instance();
    std::vector<std::string> tray;
    for (const platform::LocalNotificationService::Entry& entry : phone.Entries())
        if (entry.shown)
            tray.push_back(platform::LocalNotificationService::IdOf(entry.notification));
    if (!tray.empty())
        phone.Tap(tray[Below(static_cast<int>(tray.size()))]);
}

/// How the phone's store, its ad network or the sign-in's account chooser answer from now on, as players and networks
/// do: a payment approved, cancelled, failed or left for later, which is at times approved or declined afterwards; an
/// ad filled, not filled or failing to show, watched, skipped or closed by hand; a sign-in mostly approved, else
/// cancelled or refused, as one of the two people who share the phone, so that an account may meet another's progress.
void Monkey::ChangeTheAnswers()
{
    using platform::StoreAnswer;
    platform::StoreStandIn& store = platform::StoreStandIn::Instance();
    platform::AdNetworkStandIn& ads = platform::AdNetworkStandIn::Instance();
    switch (Below(3))
    {
    case 0:
        if (store.Awaiting() > 0 && Below(3) == 0)
        {
            if (Below(2) == 0)
                store.ApproveDeferred();
            else
                store.DeclineDeferred();
            return RunFrames(3);
        }
        store.answer =
            std::array{StoreAnswer::Approve, StoreAnswer::Cancel, StoreAnswer::Fail, StoreAnswer::Defer}[Below(4)];
        return;
    case 1:
    {
        constexpr std::array fills{platform::AdFill::Fill, platform::AdFill::Fill, platform::AdFill::NoFill,
                                   platform::AdFill::FailToShow};
        ads.SetFill(platform::AdKind::Interstitial, fills[Below(static_cast<int>(fills.size()))]);
        ads.SetFill(platform::AdKind::RewardedVideo, fills[Below(static_cast<int>(fills.size()))]);
        ads.viewer =
            std::array{platform::AdViewer::Watches, platform::AdViewer::Skips, platform::AdViewer::Person}[Below(3)];
        return;
    }
    default:
        platform::OAuthPlugin::Instance().SetNextAnswer(
            {std::array{platform::AccountChoice::Approve, platform::AccountChoice::Approve,
                        platform::AccountChoice::Cancel, platform::AccountChoice::Refuse}[Below(4)],
             People()[Below(2)]});
    }
}

/// Watches for a while, as a player does when something moves.
void Monkey::Pause()
{
    RunFrames(Engine::FramesPerSecond * (1 + Below(5)));
}

void Monkey::RunFrames(int count)
{
    for (int frame = 0; frame < count && !Engine::IsQuitRequested(); ++frame)
        driver.RunFrames(1);
}

void Monkey::Observe()
{
    NoteTheViews();
    FollowTheLevel();
    CheckAnswering();
}

/// Follows the session of the level on the screen, and takes a new mood for each level.
void Monkey::FollowTheLevel()
{
    const Weak<level::GameView> screen = GameScreen();
    const Weak<LevelSession> session = screen ? Weak<LevelSession>(screen->Session()) : nullptr;
    if (session == followed)
        return;
    if (followed)
        followed->StateChanged.Unsubscribe(followToken);
    followed = session;
    lastLevelState.reset();
    if (!session)
        return;
    followToken = session->StateChanged.Subscribe([this](LevelSession& changed) { OnLevelState(changed); });
    lastLevelState = static_cast<int>(session->State());
    constexpr std::array moods{Mood::Keen, Mood::Keen, Mood::Careless, Mood::Careless, Mood::Restless};
    mood = moods[Below(static_cast<int>(moods.size()))];
}

void Monkey::OnLevelState(LevelSession& session)
{
    const SessionState state = session.State();
    const std::optional<int> last = std::exchange(lastLevelState, static_cast<int>(state));
    if (last == static_cast<int>(state))
        return;
    if (state == SessionState::Completed)
    {
        wonALevel = true;
        ++levelEnds["won"];
    }
    else if (state == SessionState::Failed)
        ++levelEnds["lost"];
    else if (state == SessionState::Abandoned)
        ++levelEnds["quit"];
    else if (state == SessionState::Playing && last && HasRunOutOfMoves(static_cast<SessionState>(*last)))
        ++levelEnds["continued"];
}

/// Input off for a frame is also a frame without a way out; a board that a tap reaches is a way out.
void Monkey::CheckAnswering()
{
    const double frame = Time::UnscaledDeltaTime();
    const bool isInputOff = ui::UICamera::InputDisabled();
    inputOffFor = isInputOff ? inputOffFor + frame : 0;
    const bool hasWayOut =
        !isInputOff && (AnyButtonReachable() || platform::AdNetworkStandIn::Instance().CloseButton().has_value() ||
                        BoardTakesATap(driver));
    withoutWayOutFor = hasWayOut ? 0 : withoutWayOutFor + frame;
    if (inputOffFor > StuckSeconds)
        throw Error(fmt::format("Input has been off for {} s", StuckSeconds));
    if (withoutWayOutFor > StuckSeconds)
        throw Error(fmt::format("Nothing on the screen has taken a tap for {} s", StuckSeconds));
}

Vector2 Monkey::AnyPoint()
{
    return {static_cast<float>(Below(Screen::Width())), static_cast<float>(Below(Screen::Height()))};
}

} // namespace fizzmere::drive
