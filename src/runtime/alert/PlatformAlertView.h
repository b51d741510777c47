#pragma once

#include "core/routine/Routine.h"

#include <functional>
#include <optional>
#include <string>

namespace fizzmere::runtime {

/// The system's own dialog, as a routine that ends when the player has answered.
/// Alerts that are up at the same time all take the first answer.
class PlatformAlertView : public Object
{
public:
    static Routine Show(std::string title, std::string message, std::string button0Text);

    /// The callback, if there is one, learns whether the second button was pressed.
    static Routine Show(std::string title, std::string message, std::string button0Text, std::string button1Text,
                        std::function<void(bool)> callback = nullptr);

private:
    Routine WaitForAnswer(std::string title, std::string message, std::string positiveButton,
                          std::optional<std::string> negativeButton, std::function<void(bool)> callback);
    void AlertButtonClicked(const std::string& buttonText);
    void AlertButtonCancelled();
    void StopListening();

    std::optional<std::string> buttonPressed;
};

} // namespace fizzmere::runtime
