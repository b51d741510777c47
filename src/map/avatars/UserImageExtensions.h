#pragma once

#include "core/object/Ref.h"

#include <string>

namespace fizzmere::map {

class IUserImageWidget;

/// Puts a player's portrait into a widget through the game's one portrait loader.
struct UserImageExtensions
{
    /// The portrait of this player: of their external account if they have one, else of their device.
    static void SetCurrentUser(const Weak<IUserImageWidget>& widget);

    /// Blank texts stand for what is unknown.
    static void SetUser(const Weak<IUserImageWidget>& widget, const std::string& deviceId,
                        const std::string& accountType, const std::string& userId);

    /// Drops what the widget still waits for.
    static void OnDestroy(const Weak<IUserImageWidget>& widget);
};

} // namespace fizzmere::map
