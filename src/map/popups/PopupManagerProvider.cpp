/*
 * Handles the map's share of a popup run, walking the avatar from the previous level to the
 * farthest unlocked one before the crate there opens, and handing out the configuration as a copy.
 */
#include "map/popups/PopupManagerProvider.h"

#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "level/data/MainProgressionManager.h"
#include "map/MainMapView.h"
#include "map/elements/MapCrate.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "ui/input/UICamera.h"

namespace fizzmere::map {

using foundation::ManagerRepository;

Routine PopupManagerProvider::AnimateProgress()
{
    if (mainMapView->AllLevelsCompleted())
        co_return;
    // Handed over before input goes off, so input is not off without its counterpart in place.
    co_yield Fiber::OnExit{[] { ui::UICamera::EnableInput(); }};
    ui::UICamera::DisableInput();

    const level::LevelProxy target = ManagerRepository::Get<level::IMainProgression>()->GetFarthestUnlockedLevelProxy();
    co_yield mainMapView->MovePlayerAvatar(target.PreviousLevel(), target);
    co_yield mainMapView->MapCrates().UnlockMapCrateAtLevel(target);
}

PopupConfig PopupManagerProvider::GetPopupConfig() const
{
    return *ManagerRepository::Get<runtime::IConfigurationManager>()->GetConfig<PopupConfig>();
}

} // namespace fizzmere::map
