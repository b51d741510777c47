/*
 * Wires one set of crash recovery objects before the boot and lets the boot pick them up later
 * through namespace-level references. PreBootBuild creates the repository, applier, downloader and
 * commands but runs none of them; the caller does that through PreBootExecute on the returned API.
 * During the boot the composer finds the same PatchService and attaches the later checks to the
 * life-cycle events. PreBootBuild must therefore come before the composer's constructor, which
 * throws otherwise.
 */
#include "crash/recovery/CrashRecoverySystemComposer.h"

#include "core/Error.h"
#include "crash/recovery/CrashRecoveryConsoleCommands.h"
#include "crash/recovery/CrashRecoveryEvents.h"
#include "crash/recovery/PatchApplier.h"
#include "crash/recovery/PatchRepository.h"
#include "crash/recovery/PatchService.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/system_info/SystemInfo.h"

namespace fizzmere::crash::recovery {

using foundation::IApplicationLifeCycleEvents;
using foundation::Publish;

namespace {

// Set by the pre-boot build, read by the composer that the boot builds.
Ref<PatchService> patchService;
Ref<ICrashRecoveryApi> crashRecoveryApi;
Ref<BootSafeEvents> bootSafeEvents;
Ref<ApiEventsVelmoraLogger> logWriter;

} // namespace

CrashRecoveryApi::CrashRecoveryApi(Ref<PatchService> patchService, Ref<ICrashRecoveryEvents> directEvents,
                                   Ref<ICrashRecoveryEvents> bootSafeEvents)
    : patchService(std::move(patchService)),
      directEvents(std::move(directEvents)),
      bootSafeEvents(std::move(bootSafeEvents))
{}

void CrashRecoveryApi::PreBootExecute()
{
    // The member hides the namespace-level variable of the same name here, so this runs the
    // service passed to the constructor.
    patchService->PreBoot();
}

Ref<ICrashRecoveryApi> CrashRecoverySystemComposer::PreBootBuild(Ref<ICrashService> crashService,
                                                                 Ref<runtime::ISystemInfo> systemInfo)
{
    // A second build would replace the shared objects while earlier holders keep the old ones, so
    // it throws instead.
    if (crashRecoveryApi)
        throw Error(ErrorKind::InvalidOperation, "Crash recovery is built once a process");

    // The commands share this one instance. It reads the store just once, when made, so a separate
    // copy would not see a patch that the pre-boot step saved or deleted.
    const auto repository = New<PatchRepository>();
    const auto applier = New<PatchApplier>(foundation::AssembliesScanner());
    const DownloaderData downloaderData(*systemInfo, ProjectData::ReadFromDisk());
    const auto downloader = New<GoogleCloudStoragePatchDownloader>(downloaderData);
    const auto preBootCommand = New<PreBootCommand>(crashService, downloader, applier, repository);
    const auto postBootCommand = New<PostBootCommand>(repository, downloader, applier);
    // This revision is parsed from the same version code as the downloader's, so a patch
    // downloaded by this build matches: code 456 stores 456, and after an update to 457 the stored
    // patch is deleted.
    const auto compatibilityCommand =
        New<PatchCompatibilityCommand>(repository, ParseRevision(systemInfo->GetVersionCode()));
    patchService = New<PatchService>(preBootCommand, postBootCommand, compatibilityCommand);

    const auto directEvents = New<DirectEvents>(applier, downloader, repository, preBootCommand, postBootCommand);
    bootSafeEvents = New<BootSafeEvents>(directEvents);
    // The qualifier is needed because a plain CrashRecoveryApi names this class's member function
    // here.
    crashRecoveryApi = New<recovery::CrashRecoveryApi>(patchService, directEvents, bootSafeEvents);
    logWriter = New<ApiEventsVelmoraLogger>(directEvents);
    CrashRecoveryConsoleCommands::Initialize(crashRecoveryApi, downloaderData);
    return crashRecoveryApi;
}

CrashRecoverySystemComposer::CrashRecoverySystemComposer(Ref<IApplicationLifeCycleEvents> applicationLifeCycleEvents)
{
    if (!patchService)
        throw Error(ErrorKind::InvalidOperation,
                    "Crash recovery's pre-boot build has not run: the game's boot must call it first");
    applicationLifeCycleEvents->BootCompleted.Subscribe(
        this, [] { TaskExtensions::WithExceptionHandling(patchService->BootCompleted()); });
    applicationLifeCycleEvents->ApplicationWillEnterForeground.Subscribe(
        this, [] { TaskExtensions::WithExceptionHandling(patchService->Resume()); });
    bootSafeEvents->Initialize(applicationLifeCycleEvents);
}

Ref<ICrashRecoveryApi> CrashRecoverySystemComposer::CrashRecoveryApi() const
{
    return crashRecoveryApi;
}

foundation::SystemBuilder CrashRecoverySystemComposer::Builder()
{
    return {"CrashRecoverySystemComposer", [](Ref<IApplicationLifeCycleEvents> applicationLifeCycleEvents) {
                const auto composer = New<CrashRecoverySystemComposer>(applicationLifeCycleEvents);
                return Publish<ICrashRecoveryApi>(composer->CrashRecoveryApi()).Keep(composer);
            }};
}

} // namespace fizzmere::crash::recovery
