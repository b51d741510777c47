#pragma once

#include "core/object/Event.h"
#include "core/routine/Routine.h"

#include <string>

namespace fizzmere {
class IFiber;
}

namespace fizzmere::crash::reporting {

class ICrashAttachmentsService;
class ICrashRepository;
class IEmbrace;
class IEngineApplication;
class IScriptExceptionObserver;

/// Marks the run as crashed at its first fatal exception, before anything else of the crash procedure happens.
class CrashedLastSession : public virtual Object
{
public:
    CrashedLastSession(Ref<ICrashRepository> crashRepository, Ref<IScriptExceptionObserver> scriptExceptionObserver);

    void Initialize();
    void MarkSessionAsCrashed(const std::string& type, const std::string& message, const std::string& stackTrace);

private:
    Ref<ICrashRepository> crashRepository;
    Ref<IScriptExceptionObserver> scriptExceptionObserver;
    EventToken subscription = EventToken::None;
};

/// The crash procedure: the attachments are kept and sent, the player is told, and the game quits.
class UnhandledExceptionController : public virtual Object
{
public:
    UnhandledExceptionController(Ref<IScriptExceptionObserver> scriptExceptionObserver,
                                 Ref<IFiber> applicationQuitFiber, Ref<IEngineApplication> engineApplication,
                                 Ref<ICrashAttachmentsService> crashAttachments, Ref<IEmbrace> embrace);

    void Initialize();
    void HandleScriptException(const std::string& type, const std::string& message, const std::string& stackTrace);
    void UnsubscribeFromExceptions();
    void QuitApplication();

private:
    Routine Quit();

    Ref<IScriptExceptionObserver> scriptExceptionObserver;
    Ref<IFiber> applicationQuitFiber;
    Ref<IEngineApplication> engineApplication;
    Ref<ICrashAttachmentsService> crashAttachments;
    Ref<IEmbrace> embrace;
    EventToken subscription = EventToken::None;
};

} // namespace fizzmere::crash::reporting
