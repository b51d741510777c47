#pragma once

#include "crash/recovery/CrashRecoveryRecords.h"
#include "crash/recovery/PatchDownloader.h"

namespace fizzmere::crash::recovery {

class ICrashRecoveryApi;

/// For developer tools: the patch that this run applied last, and where this build's patch lives.
class CrashRecoveryConsoleCommands
{
public:
    static void Initialize(Ref<ICrashRecoveryApi> api, recovery::DownloaderData downloaderData);

    /// Nothing before the first patch of the run is applied, and again once the stored patch is deleted.
    static std::optional<recovery::PatchSuccess> Patch();
};

} // namespace fizzmere::crash::recovery
