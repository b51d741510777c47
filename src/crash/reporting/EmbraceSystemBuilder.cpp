/*
 * Wires the crash-reporting objects together in two stages that share one process-wide PreBuilt.
 * PreBootBuild fills it with the crash reporter, the exception handling and an attachments service
 * whose uploader does nothing yet. The function returned by Builder later takes those same
 * objects, configures the reporter and gives the service a real uploader. Both that function and
 * GetIEmbrace test a field of PreBuilt for null and throw if the first stage has not set it.
 */
#include "crash/reporting/EmbraceSystemBuilder.h"

#include "core/Error.h"
#include "crash/reporting/CrashAttachments.h"
#include "crash/reporting/CrashAttachmentsStorage.h"
#include "crash/reporting/CrashAttachmentsUploading.h"
#include "crash/reporting/CrashRepository.h"
#include "crash/reporting/EmbraceCrashReporter.h"
#include "crash/reporting/EngineApplication.h"
#include "crash/reporting/NativeBridge.h"
#include "crash/reporting/ScriptExceptionObserver.h"
#include "crash/reporting/UnhandledExceptionController.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/install/InstallId.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/system_info/SystemInfo.h"

namespace fizzmere::crash::reporting {

namespace {

/// What the pre-boot build makes, for the builder of the boot list.
struct PreBuilt
{
    // Builder's function takes a null here to mean that PreBootBuild has not run.
    Ref<EmbraceCrashReporter> crashReporter;
    Ref<ScriptExceptionObserver> scriptExceptionObserver;
    Ref<EmbraceWrapper> embraceWrapper;
    Ref<UnhandledExceptionController> unhandledExceptionController;
    Ref<ICrashAttachmentsStorage> crashAttachmentStorage;
    Ref<ICrashAttachmentDataProviderRegistry> crashAttachmentDataProviderRegistry;
    Ref<ICrashAttachmentsService> crashAttachments;

    // Kept only so that they last.
    Ref<CrashedLastSession> crashedLastSession;
};

PreBuilt& Built()
{
    // Allocated once and never deleted, so no destructor runs at exit and these objects stay
    // usable while other statics are torn down.
    static auto& built = *new PreBuilt();
    return built;
}

} // namespace

Ref<ICrashReporter> EmbraceSystemBuilder::PreBootBuild(PlatformAlertViewText platformAlertViewText, std::string gameId)
{
    PreBuilt& built = Built();
    built.embraceWrapper = New<EmbraceWrapper>();

    const auto crashRepository =
        New<CrashRepository>(runtime::SignedRecord<StorageContainer>(CrashRepository::Domain, CrashRepository::Key));
    // Must come before anything reads or sets the flags: it moves the previous run's flag aside.
    // Run after a crash had been recorded in this run, it would count that crash as the previous
    // run's.
    crashRepository->Initialize();

    // The reporter and CrashedLastSession below share this one repository, and so the same flags
    // in memory. A second repository would hold its own copy, and its saves could overwrite the
    // other's.
    built.crashReporter = New<EmbraceCrashReporter>(built.embraceWrapper, crashRepository);
    built.crashReporter->InitializeSDK();

    built.scriptExceptionObserver = New<ScriptExceptionObserver>(New<EngineExceptions>());

    built.crashedLastSession = New<CrashedLastSession>(crashRepository, built.scriptExceptionObserver);
    built.crashedLastSession->Initialize();

    // Used by the exception controller alone; the uploads get another fiber in Builder.
    const auto applicationQuitFiber = New<Fiber>();

    const auto registry = New<CrashAttachmentDataProviderRegistry>();
    // Kept under its interface so that Builder can publish it. The generator holds the same
    // registry, so providers registered after this point go to the object that the generator was
    // given.
    built.crashAttachmentDataProviderRegistry = registry;
    const auto generator = New<CrashAttachmentsGenerator>(registry);

    registry->Register(New<IsShuttingDownAttachmentDataProvider>(New<ApplicationShutdown>()));
    registry->Register(New<PlayerPrefsAttachmentDataProvider>(NativeBridgeFactory::CreateNativeBridge()));

    const auto localStorageObjectFactory = New<LocalStorageObjectFactory>();
    // The factory is initialized before the attachment storage receives it.
    localStorageObjectFactory->Initialize();
    built.crashAttachmentStorage = New<CrashAttachmentsStorage>(localStorageObjectFactory);

    const auto uploading = New<CrashAttachmentsUploadingNullImplementation>();
    const auto engineApplication = New<EngineApplication>(std::move(platformAlertViewText));
    const auto urlFactory = New<CrashAttachmentUrlFactory>(std::move(gameId));
    const auto validator = New<CustomSessionPropertyValidator>();

    built.crashAttachments = New<CrashAttachmentsService>(generator, built.crashAttachmentStorage, urlFactory,
                                                          built.embraceWrapper, uploading, validator);

    // Made last because it takes the observer, the fiber, the application and the attachments
    // service built above.
    built.unhandledExceptionController =
        New<UnhandledExceptionController>(built.scriptExceptionObserver, applicationQuitFiber, engineApplication,
                                          built.crashAttachments, built.embraceWrapper);
    built.unhandledExceptionController->Initialize();

    return built.crashReporter;
}

Ref<IEmbrace> EmbraceSystemBuilder::GetIEmbrace()
{
    // The wrapper is the first thing that PreBootBuild makes, so this succeeds even while the rest
    // of that stage is still being built.
    if (!Built().embraceWrapper)
        throw Error(ErrorKind::InvalidOperation, "This method should only be called after PreBootBuild");
    return Built().embraceWrapper;
}

foundation::SystemBuilder EmbraceSystemBuilder::Builder()
{
    // Nothing here runs when Builder is called, only when the returned function is, so the check
    // for PreBootBuild also happens at that later moment.
    return [](Ref<runtime::ISystemInfo> systemInfo, Ref<foundation::IApplicationLifeCycleEvents> lifeCycleEvents,
              EmbraceInitializationData embraceInitializationData, Ref<runtime::IInstallId> installId) {
        PreBuilt& built = Built();
        if (!built.crashReporter)
            throw Error(ErrorKind::InvalidOperation, "This method should only be called after PreBootBuild");
        built.crashReporter->Configure(systemInfo, lifeCycleEvents);

        const auto contextDataFactory = New<ContextDataFactory>(systemInfo, installId);
        const auto commandFactory =
            New<HttpClientUploaderCommandFactory>(std::move(embraceInitializationData), contextDataFactory);

        // Reads from the same storage object that the attachments service was given, so files
        // stored through it since PreBootBuild are within the uploader's reach.
        const auto uploading = New<CrashAttachmentsUploading>(built.crashAttachmentStorage, New<Fiber>(),
                                                              commandFactory, New<CrashAttachmentValidation>());
        uploading->UploadAttachments();
        // Replaces the uploader that does nothing. The upload of what is already stored has been
        // requested by then.
        built.crashAttachments->SetCrashAttachmentsUploader(uploading);

        return foundation::Publish<ICrashReporter, ICrashAttachmentDataProviderRegistry, IEmbrace>(
            built.crashReporter, built.crashAttachmentDataProviderRegistry, built.embraceWrapper);
    };
}

} // namespace fizzmere::crash::reporting
