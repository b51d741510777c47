/*
 * Reacts to the observer's ScriptException in two independent ways: CrashedLastSession records the
 * crash in the repository, and UnhandledExceptionController processes the attachments, then
 * notifies the player and quits. Each class listens only after its Initialize has run, and each
 * withdraws its subscription on the first notice. Neither reads the type, message or stack trace;
 * the notice alone is the trigger.
 */
#include "crash/reporting/UnhandledExceptionController.h"

#include "crash/reporting/CrashAttachmentsService.h"
#include "crash/reporting/CrashRepository.h"
#include "crash/reporting/EmbraceWrapper.h"
#include "crash/reporting/EngineApplication.h"
#include "crash/reporting/LogCategory.h"
#include "crash/reporting/ScriptExceptionObserver.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere::crash::reporting {

using runtime::Log;

CrashedLastSession::CrashedLastSession(Ref<ICrashRepository> crashRepository,
                                       Ref<IScriptExceptionObserver> scriptExceptionObserver)
    : crashRepository(std::move(crashRepository)), scriptExceptionObserver(std::move(scriptExceptionObserver))
{}

void CrashedLastSession::Initialize()
{
    // Call this once per object. A second call would overwrite the token, and the earlier
    // subscription could no longer be withdrawn through it.
    subscription = scriptExceptionObserver->ScriptException.Subscribe(
        this, [this](const std::string& type, const std::string& message, const std::string& stackTrace) {
            MarkSessionAsCrashed(type, message, stackTrace);
        });
}

void CrashedLastSession::MarkSessionAsCrashed(const std::string&, const std::string&, const std::string&)
{
    // Withdrawn before the repository is touched, so a further notice does not mark the session
    // again.
    scriptExceptionObserver->ScriptException.Unsubscribe(std::exchange(subscription, EventToken::None));
    crashRepository->SetDidCrashCurrentSession();
}

UnhandledExceptionController::UnhandledExceptionController(Ref<IScriptExceptionObserver> scriptExceptionObserver,
                                                           Ref<IFiber> applicationQuitFiber,
                                                           Ref<IEngineApplication> engineApplication,
                                                           Ref<ICrashAttachmentsService> crashAttachments,
                                                           Ref<IEmbrace> embrace)
    : scriptExceptionObserver(std::move(scriptExceptionObserver)),
      applicationQuitFiber(std::move(applicationQuitFiber)),
      engineApplication(std::move(engineApplication)),
      crashAttachments(std::move(crashAttachments)),
      embrace(std::move(embrace))
{}

void UnhandledExceptionController::Initialize()
{
    // The token is kept because HandleScriptException needs it to withdraw this handler, so this
    // too is to be called once.
    subscription = scriptExceptionObserver->ScriptException.Subscribe(
        this, [this](const std::string& type, const std::string& message, const std::string& stackTrace) {
            HandleScriptException(type, message, stackTrace);
        });
}

void UnhandledExceptionController::HandleScriptException(const std::string&, const std::string&, const std::string&)
{
    Log::Debug(LogCategory, "Unhandled exception detected. Starting crash procedure.");
    // Comes first so that an exception raised during the steps below cannot start a second crash
    // procedure.
    UnsubscribeFromExceptions();
    try
    {
        // Failing attachments must not keep the game running: whatever is thrown here is
        // swallowed, and the quit below still follows.
        crashAttachments->ProcessAndUploadAttachments();
    }
    catch (...)
    {}
    QuitApplication();
}

void UnhandledExceptionController::UnsubscribeFromExceptions()
{
    scriptExceptionObserver->ScriptException.Unsubscribe(std::exchange(subscription, EventToken::None));
}

void UnhandledExceptionController::QuitApplication()
{
    // The routine spans more than one step, so it is handed to the fiber given for quitting
    // instead of being run to its end here.
    applicationQuitFiber->Start(Quit());
}

Routine UnhandledExceptionController::Quit()
{
    embrace->LogMessage("Notifying user about crash", MessageType::Info, std::nullopt);
    // The routine pauses here for the dialog, so the second message is logged only if it is
    // resumed afterwards.
    co_yield engineApplication->NotifyUserAndQuit();
    embrace->LogMessage("User closed crash dialog", MessageType::Info, std::nullopt);
}

} // namespace fizzmere::crash::reporting
