#pragma once

#include "core/object/Event.h"

#include <optional>
#include <string>

// The system's own alert dialogs.

namespace fizzmere::platform {

struct Alert
{
    std::string title;
    std::string message;
    std::string positiveButton;
    std::optional<std::string> negativeButton;
};

/// The system's own dialog. Main thread only.
class NativeAlert
{
public:
    /// Shows an alert and returns the caption of the pressed button, or nothing when it was dismissed.
    using Presenter = std::function<std::optional<std::string>(const Alert&)>;

    // Every subscriber hears the answer to every alert.
    static inline Event<const std::string&> ButtonClicked;
    static inline Event<> Cancelled;

    /// Returns at once. The answer comes at the start of the next frame.
    static void Show(Alert alert);

    /// Without a presenter, an alert is logged and answers itself with its positive button.
    static void SetPresenter(Presenter presenter);
};

} // namespace fizzmere::platform
