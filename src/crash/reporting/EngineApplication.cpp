/*
 * Looks up the alert's texts, shows the alert and quits with a failure status once it is done.
 */
#include "crash/reporting/EngineApplication.h"

#include "engine/Engine.h"
#include "runtime/alert/PlatformAlertView.h"

#include <cstdlib>

namespace fizzmere::crash::reporting {

PlatformAlertViewText::PlatformAlertViewText(TextProvider title, TextProvider description, TextProvider confirm)
    : title(std::move(title)), description(std::move(description)), confirm(std::move(confirm))
{}

DisplayText PlatformAlertViewText::GetDisplayTexts() const
{
    try
    {
        // All three texts come from the providers or none do: if confirm throws after the first
        // two succeeded, their results are dropped, so languages never mix. An empty provider also
        // ends in the fallback, since calling it throws std::bad_function_call.
        std::string titleText = title();
        std::string descriptionText = description();
        return {std::move(titleText), std::move(descriptionText), confirm()};
    }
    catch (const std::exception&)
    {
        return {"Unexpected Error",
                "Unfortunately an unexpected error occurred. The developers have been notified of the error. The game "
                "will now quit.",
                "OK"};
    }
}

EngineApplication::EngineApplication(PlatformAlertViewText platformAlertViewText)
    : platformAlertViewText(std::move(platformAlertViewText))
{}

Routine EngineApplication::NotifyUserAndQuit()
{
    const DisplayText texts = platformAlertViewText.GetDisplayTexts();
    // The routine is suspended here while the alert is up; quitting without this wait would take
    // the alert away unread.
    co_yield runtime::PlatformAlertView::Show(texts.Title, texts.Description, texts.Confirm);
    Engine::Quit(EXIT_FAILURE);
}

} // namespace fizzmere::crash::reporting
