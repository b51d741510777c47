/*
 * Remembers for the whole process which patch was applied last, together with the downloader's
 * data, behind one mutex. Initialize stores the data first and then listens to the direct events,
 * so the handlers run on whichever thread raises them. A success replaces the patch and a deletion
 * clears it.
 */
#include "crash/recovery/CrashRecoveryConsoleCommands.h"

#include "crash/recovery/CrashRecoveryEvents.h"
#include "crash/recovery/CrashRecoverySystemComposer.h"

#include <mutex>

namespace fizzmere::crash::recovery {
namespace {

struct ConsoleState
{
    std::mutex mutex;
    std::optional<DownloaderData> downloaderData;
    std::optional<PatchSuccess> patch;
};

ConsoleState& Console()
{
    // Constructed on first use, so it exists whoever calls first.
    static ConsoleState state;
    return state;
}

} // namespace

void CrashRecoveryConsoleCommands::Initialize(Ref<ICrashRecoveryApi> api, recovery::DownloaderData downloaderData)
{
    {
        const std::lock_guard lock(Console().mutex);
        Console().downloaderData = std::move(downloaderData);
    }
    const Ref<ICrashRecoveryEvents> events = api->DirectEvents();
    events->OnPatchSuccess.Subscribe([](const PatchSuccess& record) {
        const std::lock_guard lock(Console().mutex);
        Console().patch = record;
    });
    events->OnPatchDeleted.Subscribe([](const PatchDeleted&) {
        const std::lock_guard lock(Console().mutex);
        Console().patch.reset();
    });
}

std::optional<PatchSuccess> CrashRecoveryConsoleCommands::Patch()
{
    const std::lock_guard lock(Console().mutex);
    // The copy is made while the lock is still held.
    return Console().patch;
}

} // namespace fizzmere::crash::recovery
