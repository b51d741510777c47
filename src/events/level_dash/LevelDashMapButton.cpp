/*
 * Ties a running dash to the map in two ways: a side button with the time left, and rank icons on
 * avatars. Each part has a handler that finds the manager when constructed and holds it weakly.
 * The button handler creates its button at once if the dash is active and its start view was
 * presented; otherwise it waits for the start event. From then on the button asks the manager for
 * its text and visibility through two callbacks. The avatar handler reacts to single avatar
 * updates and to dash events, which make the controller update every avatar. Dispose on either
 * handler detaches it from these events.
 */
#include "events/level_dash/LevelDashMapButton.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "events/level_dash/LevelDashManager.h"
#include "events/level_dash/LevelDashViewController.h"
#include "foundation/boot/ManagerRepository.h"
#include "map/avatars/MapAvatar.h"
#include "map/avatars/MapAvatarController.h"
#include "map/side_buttons/SideButtonsArea.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::events {

using foundation::ManagerRepository;

void LevelDashMapButton::RegisterTypes(TypeModule& module)
{
    module.Add<LevelDashMapButton>();
}

void LevelDashMapButton::Describe(TypeBuilder<LevelDashMapButton>& type)
{
    type.Name("LevelDashMapButton").Base<map::SideMapButton>().Field("timerLabel", &LevelDashMapButton::timerLabel);
}

void LevelDashMapButton::Init(std::function<std::string()> getTimeRemaining, std::function<bool()> shouldShowButton)
{
    getTimeRemainingFunc = std::move(getTimeRemaining);
    shouldShowButtonFunc = std::move(shouldShowButton);
    // Fills the label now rather than at the next periodic call. It must follow the two
    // assignments, because the update does nothing while the callbacks are empty.
    UpdateOncePerSecond();
}

bool LevelDashMapButton::VisibilityChecker(const Ref<Object>&) const
{
    // Calling an empty std::function throws, so a button that has not been through Init counts as
    // hidden.
    return shouldShowButtonFunc && shouldShowButtonFunc();
}

Vector2 LevelDashMapButton::Size() const
{
    return ui::GetElementSize(*Owner());
}

void LevelDashMapButton::UpdateOncePerSecond()
{
    // While the button should be hidden the label keeps its last text.
    if (timerLabel && getTimeRemainingFunc && VisibilityChecker(nullptr))
        timerLabel->SetText(getTimeRemainingFunc());
}

LevelDashMapButtonHandler::LevelDashMapButtonHandler(Weak<map::SideButtonsArea> sideButtonsArea,
                                                     Weak<LevelDashMapButton> buttonTemplate)
    : sideButtonsArea(std::move(sideButtonsArea)), buttonTemplate(std::move(buttonTemplate))
{
    TryToInitializeLevelDashButton();
}

void LevelDashMapButtonHandler::TryToInitializeLevelDashButton()
{
    const auto manager = LevelDashManager::Find();
    if (!manager)
        return;
    // An active dash whose start view was not presented yet takes the subscribing path below, so
    // its button waits for the start event.
    if (manager->IsActiveOnClient() && manager->HasPresentedStartView())
    {
        CreateLevelDashButton(*manager);
        return;
    }
    // Stays empty when the button was created directly above, so Dispose unsubscribes only where a
    // subscription was made.
    subscribedTo = manager;
    manager->OnLevelDashStarted.Subscribe(this, &LevelDashMapButtonHandler::CreateLevelDashButton);
}

void LevelDashMapButtonHandler::Dispose()
{
    if (const auto manager = subscribedTo.Lock())
        manager->OnLevelDashStarted.Unsubscribe(this, &LevelDashMapButtonHandler::CreateLevelDashButton);
    subscribedTo = nullptr;
}

void LevelDashMapButtonHandler::CreateLevelDashButton(LevelDashManager& manager)
{
    if (!sideButtonsArea || !buttonTemplate)
        return;
    // The button follows the manager from one dash to the next, so a later start while the map shows needs no other.
    if (std::ranges::any_of(createdButtons, [](const Weak<SceneObject>& button) { return static_cast<bool>(button); }))
        return;
    const Weak<LevelDashMapButton> button = Instantiate(buttonTemplate, sideButtonsArea->Owner());
    button->Owner()->SetName("LevelDashButton");
    button->Owner()->SetActive(true);
    // Captures nothing and looks up the view controller at the moment of the tap; without a
    // registered one the tap does nothing.
    button->Clicked.Subscribe(button.Get(), [] {
        if (ManagerRepository::Contains<LevelDashViewController>())
            ManagerRepository::Get<LevelDashViewController>()->OnSideButtonClicked();
    });
    // Weak, because the area owns the button and may keep it longer than the manager lives. Once
    // the manager is gone, the callbacks give an empty text and a hidden button.
    const Weak<LevelDashManager> dash = &manager;
    button->Init([dash] { return dash ? dash->GetTimeRemainingAsString() : std::string(); },
                 [dash] { return dash && dash->ShouldShowMapButton(); });
    createdButtons.push_back(button->Owner());
    // Handed over only after Init, so the area gets a button that can already answer whether it
    // should be visible.
    sideButtonsArea->InitButton(*button);
}

std::string LevelDashMapAvatarModifierProvider::GetAvatarLeaderIconTemplatePath(int rank) const
{
    // Rank 2 gives "LevelDash/AvatarLeader2"; 0, 4 or a negative rank gives an empty path, which
    // the avatar handler takes as no icon.
    return rank >= 1 && rank <= 3 ? fmt::format("LevelDash/AvatarLeader{}", rank) : std::string();
}

LevelDashMapAvatarHandler::LevelDashMapAvatarHandler(
    Weak<map::MapAvatarController> mapAvatarController,
    Ref<ILevelDashMapAvatarModifierProvider> levelDashMapAvatarModifierProvider)
    : mapAvatarController(std::move(mapAvatarController)),
      levelDashManager(LevelDashManager::Find()),
      levelDashMapAvatarModifierProvider(std::move(levelDashMapAvatarModifierProvider))
{
    // The parameter of the same name was moved from above, so this-> is needed to reach the
    // member.
    if (const auto controller = this->mapAvatarController.Lock())
    {
        // Lambdas cannot be compared, so these subscriptions are keyed by this and Dispose removes
        // them with UnsubscribeAll. They capture this, so they must be gone before the handler is.
        controller->OnPlayerAvatarUpdated.Subscribe(
            this, [this](map::MapAvatar& avatar) { ModifyAvatarForLevelDash(avatar, true); });
        controller->OnOtherAvatarUpdated.Subscribe(
            this, [this](map::MapAvatar& avatar) { ModifyAvatarForLevelDash(avatar, false); });
    }
    if (const auto manager = levelDashManager.Lock())
    {
        manager->OnLevelDashStarted.Subscribe(this, &LevelDashMapAvatarHandler::UpdateAll);
        manager->OnLevelDashEntriesRefresh.Subscribe(this, &LevelDashMapAvatarHandler::UpdateAll);
        manager->OnLevelDashEnded.Subscribe(this, &LevelDashMapAvatarHandler::UpdateAll);
    }
}

void LevelDashMapAvatarHandler::Dispose()
{
    if (const auto controller = mapAvatarController.Lock())
    {
        controller->OnPlayerAvatarUpdated.UnsubscribeAll(this);
        controller->OnOtherAvatarUpdated.UnsubscribeAll(this);
    }
    if (const auto manager = levelDashManager.Lock())
    {
        manager->OnLevelDashStarted.UnsubscribeAll(this);
        manager->OnLevelDashEntriesRefresh.UnsubscribeAll(this);
        manager->OnLevelDashEnded.UnsubscribeAll(this);
    }
}

void LevelDashMapAvatarHandler::UpdateAll(LevelDashManager&)
{
    if (const auto controller = mapAvatarController.Lock())
        controller->UpdateAllAvatars();
}

void LevelDashMapAvatarHandler::ModifyAvatarForLevelDash(map::MapAvatar& avatar, bool isPlayer)
{
    const auto manager = levelDashManager.Lock();
    if (avatar.DeviceId().empty() || !manager || !levelDashMapAvatarModifierProvider)
        return;
    if (!manager->IsActive())
    {
        // Avatars updated after the dash has stopped lose their badge here, which is why the end
        // event also triggers a full update.
        avatar.RemoveAdditionalIcon(std::string(IconType));
        return;
    }
    const auto& user = avatar.CloudUser();
    // An avatar without a cloud user is looked up by its device id alone, with an empty cloud id.
    const int rank = manager->GetRank(avatar.DeviceId(), user ? user->cloudId : std::string());
    if (rank >= 1 && rank <= manager->GetRewardsCount())
    {
        const std::string path = levelDashMapAvatarModifierProvider->GetAvatarLeaderIconTemplatePath(rank);
        // The old icon goes before the new one is added, so a move from rank 2 to rank 1 swaps the
        // badge. With five rewards, rank 4 also gets here, but its path is empty: the old icon is
        // removed and none is added.
        avatar.RemoveAdditionalIcon(std::string(IconType));
        if (const auto icon = path.empty() ? nullptr : Resources::Load<SceneObject>(path))
            avatar.AddAdditionalIcon(std::string(IconType), icon);
    }
    if (!isPlayer)
        avatar.UpdatePortrait();
}

} // namespace fizzmere::events
