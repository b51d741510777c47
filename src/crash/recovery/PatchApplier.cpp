/*
 * Feeds each text asset of a patch's bundle to the hot-patch runtime and reports the outcome
 * through events. ApplyPatch loads the bundle from memory and goes through its assets one by one;
 * TryApplyPatchForAssembly turns a runtime error into PatchFailed and false, upon which
 * RollbackPatch unloads the patches again.
 */
#include "crash/recovery/PatchApplier.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "crash/recovery/PatchRepository.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/TextAsset.h"

#include <fmt/format.h>

namespace fizzmere::crash::recovery {

using runtime::Log;

PatchApplier::PatchApplier(foundation::AssembliesScanner scanner, Ref<platform::HotPatchRuntime> runtime)
    : scanner(scanner), runtime(std::move(runtime))
{}

void PatchApplier::ApplyPatch(Patch patch)
{
    const Ref<AssetBundle> bundle =
        patch.assetBundle ? AssetBundle::LoadFromMemory(*patch.assetBundle, "The hot-fix patch") : nullptr;
    // A patch without bundle bytes ends here too. No module has been touched yet, so patches
    // applied earlier stay in force and no rollback runs.
    if (!bundle)
    {
        PatchFailed.Raise({std::make_exception_ptr(Error("The patch's asset bundle failed to load")), patch.hash,
                           patch.assetBundleName});
        return;
    }

    const std::vector<Ref<TextAsset>> assets = bundle->LoadAll<TextAsset>();
    Log::Info(CrashRecoveryLogCategory, [&] { return fmt::format("Loaded {} assembly patches", assets.size()); });
    for (const Ref<TextAsset>& asset : assets)
    {
        if (!TryApplyPatchForAssembly(patch, *asset))
        {
            // Modules patched earlier in this loop would otherwise stay patched: if the third of
            // four assets fails, the rollback also covers the first two, and the fourth is not
            // tried.
            RollbackPatch();
            bundle->Unload(AssetBundle::Objects::Destroy);
            return;
        }
    }

    PatchSuccess.Raise({patch.hash, patch.assetBundleName});
    Log::Info(CrashRecoveryLogCategory, "All patches applied, unloading asset bundle");
    bundle->Unload(AssetBundle::Objects::Destroy);
}

bool PatchApplier::TryApplyPatchForAssembly(const Patch& patch, const TextAsset& asset)
{
    try
    {
        Log::Info(CrashRecoveryLogCategory, [&] { return "Applying patch for " + asset.Name(); });
        runtime->Load(asset.Text(), {.checkNew = true});
        Log::Info(CrashRecoveryLogCategory, [&] { return "Patch applied for " + asset.Name(); });
        return true;
    }
    catch (const std::exception& error)
    {
        Log::Error(CrashRecoveryLogCategory,
                   [&] { return fmt::format("Failed to apply patch for {}:{}{}", asset.Name(), "\n", ToText(error)); });
        PatchFailed.Raise({std::current_exception(), patch.hash, patch.assetBundleName});
        return false;
    }
}

void PatchApplier::RollbackPatch()
{
    // The first module that fails to unload ends the loop with PatchRollbackFailed, so later
    // modules keep their patches and PatchRollbackSuccess is not raised.
    for (const TypeModule* assembly : scanner.GetAssemblies(foundation::AssemblyFilter::Runtime))
    {
        try
        {
            runtime->Unload(assembly->Name());
        }
        catch (const std::exception&)
        {
            PatchRollbackFailed.Raise({assembly->Name(), std::current_exception()});
            return;
        }
    }
    PatchRollbackSuccess.Raise();
}

} // namespace fizzmere::crash::recovery
