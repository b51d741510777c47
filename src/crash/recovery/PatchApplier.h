#pragma once

#include "crash/recovery/CrashRecoveryRecords.h"
#include "foundation/reflection/AssembliesScanner.h"
#include "platform/hot_patch/HotPatchRuntime.h"

namespace fizzmere {
class TextAsset;
}

namespace fizzmere::crash::recovery {

struct Patch;

/// Hands the module patches of a bundle to the hot-patch runtime. No error leaves it: every failure is an event.
class IPatchApplier : public virtual Object
{
public:
    RecoveryEvent<recovery::PatchSuccess> PatchSuccess;
    RecoveryEvent<recovery::PatchFailed> PatchFailed;
    RecoveryEvent<> PatchRollbackSuccess;
    RecoveryEvent<recovery::PatchRollbackFailed> PatchRollbackFailed;

    /// Applies every module patch of the bundle, or rolls all modules back at the first that fails.
    virtual void ApplyPatch(Patch patch) = 0;

    /// Clears the patches of every runtime module, whichever patch brought them.
    virtual void RollbackPatch() = 0;
};

/// Main thread only, since it loads the bundle.
class PatchApplier : public IPatchApplier
{
public:
    explicit PatchApplier(foundation::AssembliesScanner scanner,
                          Ref<platform::HotPatchRuntime> runtime = platform::HotPatchRuntime::Shared());

    void ApplyPatch(Patch patch) override;
    void RollbackPatch() override;

private:
    bool TryApplyPatchForAssembly(const Patch& patch, const TextAsset& asset);

    foundation::AssembliesScanner scanner;
    Ref<platform::HotPatchRuntime> runtime;
};

} // namespace fizzmere::crash::recovery
