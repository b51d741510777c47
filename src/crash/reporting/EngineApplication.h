#pragma once

#include "core/routine/Routine.h"

#include <functional>
#include <string>

// Ends the game after a fatal error, once the player has read why.

namespace fizzmere::crash::reporting {

struct DisplayText
{
    DisplayText(std::string title, std::string description, std::string confirm)
        : Title(std::move(title)), Description(std::move(description)), Confirm(std::move(confirm))
    {}

    std::string Title;
    std::string Description;
    std::string Confirm;
};

/// The fatal-error alert's texts, looked up only when it is shown, in the language of that moment.
class PlatformAlertViewText
{
public:
    using TextProvider = std::function<std::string()>;

    PlatformAlertViewText(TextProvider title, TextProvider description, TextProvider confirm);

    /// The built-in English texts when any provider fails, as before the languages are loaded.
    DisplayText GetDisplayTexts() const;

private:
    TextProvider title;
    TextProvider description;
    TextProvider confirm;
};

class IEngineApplication : public virtual Object
{
public:
    /// Tells the player that the game has failed, and ends it once they confirm.
    virtual Routine NotifyUserAndQuit() = 0;
};

/// The run ends with status 1, for it failed.
class EngineApplication : public IEngineApplication
{
public:
    explicit EngineApplication(PlatformAlertViewText platformAlertViewText);

    Routine NotifyUserAndQuit() override;

private:
    PlatformAlertViewText platformAlertViewText;
};

} // namespace fizzmere::crash::reporting
