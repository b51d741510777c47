/*
 * Decides when a stored or downloaded patch is applied, replaced or removed. PreBoot first drops a
 * patch of another revision, then applies the stored one, or after a crash asks the server first
 * and blocks meanwhile. BootCompleted and Resume run the same post-boot routine, which looks for a
 * newer patch without blocking. The download's result steers what happens to the repository and
 * the applier next.
 */
#include "crash/recovery/PatchService.h"

#include "crash/recovery/ICrashService.h"
#include "crash/recovery/PatchApplier.h"
#include "crash/recovery/PatchDownloader.h"
#include "crash/recovery/PatchRepository.h"
#include "foundation/fibers/FiberCtrl.h"

#include <fmt/format.h>

namespace fizzmere::crash::recovery {

using runtime::Log;

PreBootCommand::PreBootCommand(Ref<ICrashService> crashService, Ref<IPatchDownloader> patchDownloader,
                               Ref<IPatchApplier> patchApplier, Ref<IPatchRepository> patchRepository)
    : crashService(std::move(crashService)),
      patchDownloader(std::move(patchDownloader)),
      patchApplier(std::move(patchApplier)),
      patchRepository(std::move(patchRepository))
{}

void PreBootCommand::Execute()
{
    ExecutionStarted.Raise();
    if (crashService->DidCrashInLastSession())
        TryToDownloadPatch();
    else
        TryApplyCachedPatch();
    ExecutionEnded.Raise();
}

void PreBootCommand::TryToDownloadPatch()
{
    const DownloadPatchResult downloaded = patchDownloader->DownloadPatchSynchronous();
    switch (downloaded.result)
    {
    case ResultType::Success: return ApplyAndCachePatch(*downloaded.patch);
    case ResultType::NotFound: return TryDeleteCachedPatch();
    // Without a usable answer in time the stored patch is the best at hand, so a start after a
    // crash while offline still gets it applied.
    case ResultType::Error: return TryApplyCachedPatch();
    }
}

void PreBootCommand::TryApplyCachedPatch()
{
    if (!patchRepository->HasPatch())
        return;
    const Patch patch = patchRepository->GetPatch();
    // The stored record or the key may have changed since the download, so the check is repeated
    // before applying. A record that lost its bundle fails here and is deleted.
    if (const std::optional<std::string> problem = GoogleCloudStoragePatchDownloader::CheckAuthenticity(patch))
    {
        Log::Warning(CrashRecoveryLogCategory,
                     [&] { return fmt::format("The stored patch is deleted, since {}", *problem); });
        patchRepository->Delete();
        return;
    }
    patchApplier->ApplyPatch(patch);
}

void PreBootCommand::ApplyAndCachePatch(const Patch& patch)
{
    patchApplier->ApplyPatch(patch);
    patchRepository->SetPatch(patch);
}

void PreBootCommand::TryDeleteCachedPatch()
{
    if (patchRepository->HasPatch())
        patchRepository->Delete();
}

PostBootCommand::PostBootCommand(Ref<IPatchRepository> patchRepository, Ref<IPatchDownloader> patchDownloader,
                                 Ref<IPatchApplier> patchApplier)
    : patchRepository(std::move(patchRepository)),
      patchDownloader(std::move(patchDownloader)),
      patchApplier(std::move(patchApplier))
{}

Routine PostBootCommand::Execute()
{
    ExecutionStarted.Raise();
    if (!patchRepository->HasPatch())
    {
        // There is no stored ETag to compare with, so the HEAD request is skipped.
        co_yield DoDownloadPatch();
        ExecutionEnded.Raise();
        co_return;
    }

    const auto hash = New<EnumeratorResult<DownloadHashResult>>();
    co_yield patchDownloader->DownloadHash(hash);
    switch (hash->value.resultType)
    {
    case ResultType::NotFound:
        // The server no longer has the patch: the deletion keeps it out of the next start, and the
        // rollback takes it out of the running game.
        patchRepository->Delete();
        patchApplier->RollbackPatch();
        break;
    case ResultType::Error: break;
    case ResultType::Success:
        // ETags are compared as sent, quotes included. An equal one costs just the HEAD request; a
        // different one starts the full download.
        if (hash->value.value != patchRepository->GetPatch().hash)
            co_yield DoDownloadPatch();
        break;
    }
    ExecutionEnded.Raise();
}

Routine PostBootCommand::DoDownloadPatch()
{
    const auto downloaded = New<EnumeratorResult<DownloadPatchResult>>();
    co_yield patchDownloader->DownloadPatchBackground(downloaded);
    // NotFound is handled like Error here: if the bundle vanishes between HEAD and GET, the stored
    // patch stays until a later check.
    if (downloaded->value.result != ResultType::Success)
        co_return;
    patchApplier->ApplyPatch(*downloaded->value.patch);
    patchRepository->SetPatch(*downloaded->value.patch);
}

PatchCompatibilityCommand::PatchCompatibilityCommand(Ref<IPatchRepository> patchRepository,
                                                     std::int32_t applicationRevision)
    : patchRepository(std::move(patchRepository)), applicationRevision(applicationRevision)
{}

void PatchCompatibilityCommand::Execute()
{
    if (patchRepository->HasPatch() && patchRepository->GetPatch().applicationRevision != applicationRevision)
        patchRepository->Delete();
}

PatchService::PatchService(Ref<PreBootCommand> preBootCommand, Ref<PostBootCommand> postBootCommand,
                           Ref<PatchCompatibilityCommand> patchCompatibilityCommand)
    : preBootCommand(std::move(preBootCommand)),
      postBootCommand(std::move(postBootCommand)),
      patchCompatibilityCommand(std::move(patchCompatibilityCommand))
{}

void PatchService::PreBoot()
{
    // Must come first, or the pre-boot command could apply a patch made for another revision: one
    // stored for 456 is deleted here when the build is 457.
    patchCompatibilityCommand->Execute();
    preBootCommand->Execute();
}

Routine PatchService::BootCompleted()
{
    co_yield postBootCommand->Execute();
}

Routine PatchService::Resume()
{
    co_yield postBootCommand->Execute();
}

void TaskExtensions::WithExceptionHandling(Routine routine)
{
    FiberCtrl::Pool().Run(std::move(routine), true);
}

} // namespace fizzmere::crash::recovery
