// What the restless player reads off the screen, as a player sees it: which button a tap would press and reach, which
// view is on top, and which of the events' rewards wait.

#include "tools/drive/MonkeySight.h"

#include "board/rules/InputArea.h"
#include "board/session/LevelSession.h"
#include "content/localization/L.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "events/one_life_challenge/OneLifeChallengeManager.h"
#include "events/one_life_challenge/OneLifeChallengeMapButton.h"
#include "events/tournament/views/TournamentMapView.h"
#include "events/treasure_hunt/TreasureHuntManager.h"
#include "events/treasure_hunt/TreasureHuntMapButton.h"
#include "foundation/boot/ManagerRepository.h"
#include "level/game_screen/GameView.h"
#include "liveops/features/FeatureManager.h"
#include "map/MainMapButtonsView.h"
#include "map/MainMapView.h"
#include "map/features/FeatureMapView.h"
#include "meta/lives/ILivesManager.h"
#include "tools/drive/Driver.h"
#include "tools/drive/LevelPlayer.h"
#include "tools/drive/SceneSearch.h"
#include "ui/input/UIButton.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIView.h"
#include "ui/views/UIViewManager.h"

#include <algorithm>

namespace fizzmere::drive::MonkeySight {

namespace {

using SessionState = board::LevelSession::SessionState;

} // namespace

// The ray finds a collider, not a button, so the search starts at the collider's owner and climbs
// the parents to the nearest object that has a button. A collider on an icon inside a button
// therefore counts for that button. Null when the ray hits nothing, or when no object on the way
// up has one.
Weak<ui::UIButton> ButtonAt(Vector2 point)
{
    const std::optional<RayHit> hit = ui::UICamera::Raycast(point);
    if (!hit || !hit->collider)
        return nullptr;
    for (Weak<SceneObject> object = hit->collider->Owner(); object; object = object->Parent())
        if (const Weak<ui::UIButton> button = object->GetComponent<ui::UIButton>())
            return button;
    return nullptr;
}

// The texts are keys that go through L::Get, and a label has to equal the result as a whole, so a
// label that only contains the word does not match. One matching label anywhere under the button
// is enough.
bool Says(Vector2 point, std::initializer_list<std::string_view> texts)
{
    const Weak<ui::UIButton> button = ButtonAt(point);
    if (!button)
        return false;
    for (const Weak<ui::UILabel>& label : button->Owner()->GetComponentsInChildren<ui::UILabel>())
        if (std::ranges::any_of(texts, [&](std::string_view text) { return label->Text() == L::Get(text); }))
            return true;
    return false;
}

bool AsksForConsent()
{
    return !FindActive("UserConsentView").empty();
}

bool QuitsTheGame(Vector2 point)
{
    if (Says(point, {"Quit"}))
        return true;
    // The method name alone would match any button wired to "OnClose", so it counts only while the
    // age check is showing.
    const Weak<ui::UIButton> button = ButtonAt(point);
    return button && button->methodName == "OnClose" && AsksForConsent();
}

bool ClosesTheGameForProgress(Vector2 point)
{
    return Says(point, {"Load account", "Restore"});
}

// The right and bottom edges are already outside: on a screen 100 wide, x = 99.5 is on it and x =
// 100 is not.
bool IsOnScreen(Vector2 point)
{
    return point.x >= 0 && point.y >= 0 && point.x < Screen::Width() && point.y < Screen::Height();
}

bool TapReaches(Vector2 point, const Weak<ui::UIButton>& button)
{
    if (ButtonAt(point) == button)
        return true;
    const std::optional<RayHit> hit = ui::UICamera::Raycast(point);
    if (!hit || !hit->collider)
        return false;
    // The ray stopped at something other than the button. That still counts when the object hit is
    // an ancestor of the button, as a list is of the buttons in its entries. A panel lying over
    // the button from another branch is no ancestor, so the answer is false.
    const Weak<SceneObject> holder = hit->collider->Owner();
    for (Weak<SceneObject> object = button->Owner()->Parent(); object; object = object->Parent())
        if (object == holder)
            return true;
    return false;
}

// The button must be alive, as it is dereferenced at once. Disabled buttons drop out first, then
// those without a point or with one off the screen, and only the rest cost a raycast.
std::optional<Vector2> ReachablePointOf(const Weak<ui::UIButton>& button)
{
    if (!button->IsActiveAndEnabled())
        return std::nullopt;
    const std::optional<Vector2> point = ScreenPointOf(*button->Owner());
    if (!point || !IsOnScreen(*point) || !TapReaches(*point, button))
        return std::nullopt;
    return point;
}

std::vector<std::pair<Weak<ui::UIButton>, Vector2>> ReachableButtons()
{
    std::vector<std::pair<Weak<ui::UIButton>, Vector2>> reachable;
    for (const Weak<ui::UIButton>& button : Scene::FindComponents<ui::UIButton>())
        if (const std::optional<Vector2> point = ReachablePointOf(button))
            reachable.emplace_back(button, *point);
    return reachable;
}

// Stops at the first button that a tap reaches, where ReachableButtons would test them all and
// build a list.
bool AnyButtonReachable()
{
    return std::ranges::any_of(Scene::FindComponents<ui::UIButton>(),
                               [](const Weak<ui::UIButton>& button) { return ReachablePointOf(button).has_value(); });
}

bool IsOutOfLives()
{
    // Has comes before Get, so that the answer is simply false while no lives manager is
    // registered.
    return foundation::ManagerRepository::Has<meta::ILivesManager>() &&
           foundation::ManagerRepository::Get<meta::ILivesManager>()->IsOutOfLives();
}

std::optional<Vector2> WhereToWriteToSupport()
{
    // The name field goes before the reply field when both can be tapped. The button has to sit on
    // the named object itself, not on a child of it.
    for (const std::string_view field : {"UserInformationInputView/Name", "ConversationView/Reply"})
        for (const Weak<SceneObject>& object : FindActive(field))
            if (const Weak<ui::UIButton> button = object->GetComponent<ui::UIButton>())
                if (const std::optional<Vector2> point = ReachablePointOf(button))
                    return point;
    return std::nullopt;
}

bool IsOnTheMainMap()
{
    const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance();
    const Weak<ui::UIView> top = views ? views->GetTopLayerView() : nullptr;
    // The buttons are a view of their own that can be on top in place of the map, so either one
    // counts.
    return top && (top == views->FindView<map::MainMapView>() || dynamic_cast<map::MainMapButtonsView*>(top.Get()));
}

bool IsTheMainMapAtRest()
{
    if (!IsOnTheMainMap())
        return false;
    const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance();
    // IsOnTheMainMap has already shown that the view manager exists. The map view still needs its
    // own check, because the view on top may be the buttons.
    const Weak<map::MainMapView> mainMap = views->FindView<map::MainMapView>();
    return mainMap && !mainMap->IsStartupSequenceRunning() && !views->IsSwitching();
}

bool IsOnAnEventsMap()
{
    const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance();
    const Weak<ui::UIView> top = views ? views->GetTopLayerView() : nullptr;
    return dynamic_cast<map::FeatureMapView*>(top.Get()) || dynamic_cast<events::TournamentMapView*>(top.Get());
}

bool HeistRewardWaits()
{
    if (!liveops::FeatureManager::Instance())
        return false;
    const auto heist = liveops::FeatureManager::GetFeatureHandler<events::OneLifeChallengeManager>();
    const auto data = heist ? heist->InstanceCustomData() : nullptr;
    // No handler or no instance data means that nothing waits. An event whose time has run out no
    // longer counts either, even with its reward unclaimed.
    return data && !data->rewardClaimed && heist->EventCompleted() && heist->SecondsLeft() > 0;
}

bool HuntChestWaits()
{
    if (!liveops::FeatureManager::Instance())
        return false;
    const auto hunt = liveops::FeatureManager::GetFeatureHandler<events::TreasureHuntManager>();
    const auto data = hunt ? hunt->InstanceCustomData() : nullptr;
    // Here having won everything reads as no levels left, where the heist asks EventCompleted.
    return data && !data->rewardClaimed && hunt->LevelsLeft() == 0 && hunt->SecondsLeft() > 0;
}

bool IsARewardWaiting()
{
    return HeistRewardWaits() || HuntChestWaits();
}

// Both events can wait at once, and then the heist's buttons come first. Nothing here tests
// whether a tap reaches them; ReachablePointOf tells that.
std::vector<Weak<ui::UIButton>> ButtonsToAWaitingReward()
{
    std::vector<Weak<ui::UIButton>> buttons;
    const auto add = [&](const auto& sideButtons) {
        // The lambda takes lists of either button type, so the type of side depends on a template
        // parameter and the call needs the template keyword.
        for (const auto& side : sideButtons)
            if (const Weak<ui::UIButton> button = side->Owner()->template GetComponent<ui::UIButton>())
                buttons.push_back(button);
    };
    if (HeistRewardWaits())
        add(Scene::FindComponents<events::OneLifeChallengeMapButton>());
    if (HuntChestWaits())
        add(Scene::FindComponents<events::TreasureHuntMapButton>());
    return buttons;
}

Weak<level::GameView> GameScreen()
{
    const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance();
    return views ? views->FindView<level::GameView>() : nullptr;
}

bool BoardTakesATap(Driver& driver)
{
    const LevelPlayer player(driver);
    const std::optional<board::Point> cell = player.ChooseCell(LevelPlayer::Skill::Sensible);
    if (!cell)
        return false;
    const std::optional<RayHit> hit = ui::UICamera::Raycast(player.ScreenPointOfCell(*cell));
    // The owner of whatever the ray hits first is compared with that of the board's input area, so
    // a popup or a button over the cell makes this false. It relies on a chosen cell meaning that
    // there is a game screen.
    return hit && hit->collider && hit->collider->Owner() == GameScreen()->InputArea()->Owner();
}

// The finger is looked for before the arrow, and a pointer outside the screen is passed over in
// favour of the next. The point is that of the pointer object itself.
std::optional<Vector2> WhereATutorialPoints()
{
    for (const std::string_view pointer : {"TutorialStepView/Finger", "TutorialStepView/BoosterArrow"})
        for (const Weak<SceneObject>& object : FindActive(pointer))
            if (const std::optional<Vector2> point = ScreenPointOf(*object); point && IsOnScreen(*point))
                return point;
    return std::nullopt;
}

bool IsBoardBusy()
{
    const Weak<level::GameView> screen = GameScreen();
    // Rests on the session's state and the view on top alone, without trying a tap as
    // BoardTakesATap does. GameScreen gives a view only when there is a view manager, so Instance
    // needs no check here.
    return screen && ui::UIViewManager::Instance()->GetTopLayerView() == screen &&
           screen->Session()->State() == SessionState::Playing;
}

// Built from the object upwards by putting each parent's name in front: "Close" under "Buttons"
// under "ShopView" gives "ShopView/Buttons/Close". Siblings of the same name share one path.
std::string PathOf(const SceneObject& object)
{
    std::string path = object.Name();
    for (Weak<SceneObject> parent = object.Parent(); parent; parent = parent->Parent())
        path = parent->Name() + "/" + path;
    return path;
}

} // namespace fizzmere::drive::MonkeySight
