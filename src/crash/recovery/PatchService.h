#pragma once

#include "core/routine/Routine.h"
#include "crash/recovery/CrashRecoveryRecords.h"

namespace fizzmere::crash::recovery {

class ICrashService;
class IPatchApplier;
class IPatchDownloader;
class IPatchRepository;
struct Patch;

/// Runs at start, on the main thread, before anything else of the game: applies the stored patch or, after a crash,
/// first fetches the server's current one, for at most the blocking time-out.
class PreBootCommand : public ICommand
{
public:
    PreBootCommand(Ref<ICrashService> crashService, Ref<IPatchDownloader> patchDownloader,
                   Ref<IPatchApplier> patchApplier, Ref<IPatchRepository> patchRepository);

    void Execute();

private:
    void TryToDownloadPatch();
    void TryApplyCachedPatch();
    void ApplyAndCachePatch(const Patch& patch);
    void TryDeleteCachedPatch();

    Ref<ICrashService> crashService;
    Ref<IPatchDownloader> patchDownloader;
    Ref<IPatchApplier> patchApplier;
    Ref<IPatchRepository> patchRepository;
};

/// Runs once the boot has completed and on every return to the foreground: fetches a new patch when the server's
/// ETag differs from the stored one, and withdraws the stored patch when the server has none for this build.
class PostBootCommand : public ICommand
{
public:
    PostBootCommand(Ref<IPatchRepository> patchRepository, Ref<IPatchDownloader> patchDownloader,
                    Ref<IPatchApplier> patchApplier);

    Routine Execute();

private:
    Routine DoDownloadPatch();

    Ref<IPatchRepository> patchRepository;
    Ref<IPatchDownloader> patchDownloader;
    Ref<IPatchApplier> patchApplier;
};

/// Drops a stored patch that was made for another build of the app.
class PatchCompatibilityCommand : public Object
{
public:
    PatchCompatibilityCommand(Ref<IPatchRepository> patchRepository, std::int32_t applicationRevision);

    void Execute();

private:
    Ref<IPatchRepository> patchRepository;
    std::int32_t applicationRevision;
};

class PatchService : public Object
{
public:
    PatchService(Ref<PreBootCommand> preBootCommand, Ref<PostBootCommand> postBootCommand,
                 Ref<PatchCompatibilityCommand> patchCompatibilityCommand);

    void PreBoot();
    Routine BootCompleted();
    Routine Resume();

private:
    Ref<PreBootCommand> preBootCommand;
    Ref<PostBootCommand> postBootCommand;
    Ref<PatchCompatibilityCommand> patchCompatibilityCommand;
};

namespace TaskExtensions {

/// Runs the routine on the fiber pool, its first step at once. An error in it reaches the engine's log as any
/// failed fiber's does, on the main thread.
void WithExceptionHandling(Routine routine);

} // namespace TaskExtensions

} // namespace fizzmere::crash::recovery
