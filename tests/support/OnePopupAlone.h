#pragma once

#include "map/popups/MapPopupManager.h"

#include <optional>
#include <string>

namespace fizzmere {

/// The map's popups as the game's configuration has them, with every popup turned off but the one of the class name,
/// which may also be moved to another place in the run. There is no progress to show.
struct OnePopupAlone : map::IPopupManagerProvider
{
    explicit OnePopupAlone(std::string popupClassName, std::optional<map::PopupLocation> location = std::nullopt)
        : popupClassName(std::move(popupClassName)), location(location)
    {}

    Routine AnimateProgress() override;
    map::PopupConfig GetPopupConfig() const override;

    std::string popupClassName;
    std::optional<map::PopupLocation> location;
};

} // namespace fizzmere
