#pragma once

#include "crash/recovery/CrashRecoveryRecords.h"

#include <memory>

namespace fizzmere::crash::recovery {

/// A hot-fix patch as it was downloaded.
struct Patch
{
    /// The ETag under which the bundle was downloaded: the patch's identity.
    std::optional<std::string> hash;

    /// The app's version code that the patch was downloaded for.
    std::int32_t applicationRevision = 0;

    /// The whole bundle, shared between copies.
    std::shared_ptr<const std::string> assetBundle;

    /// Such as "1.2.3-android-production-456.assetbundle".
    std::optional<std::string> assetBundleName;
};

/// The one patch that outlives a run.
class IPatchRepository : public virtual Object
{
public:
    RecoveryEvent<PatchSaved> OnPatchSaved;
    RecoveryEvent<PatchDeleted> OnPatchDeleted;

    /// Raises OnPatchDeleted even when nothing is stored.
    virtual void Delete() = 0;

    /// Empty fields when nothing is stored.
    virtual Patch GetPatch() const = 0;
    virtual bool HasPatch() const = 0;

    /// Does nothing for the ETag that is stored already.
    virtual void SetPatch(Patch patch) = 0;
};

/// Keeps the patch under the plain key "CrashRecovery.PatchRepository" of the key-value store, unsigned, as JSON:
/// {"hash":…,"applicationRevision":…,"assetBundle":Base64,"assetBundleName":…}. It reads the record once, when it is
/// made, and writes every change through; the store's own writes make it last. Main thread only.
class PatchRepository : public IPatchRepository
{
public:
    static constexpr std::string_view PERSISTENCE_KEY = "CrashRecovery.PatchRepository";

    PatchRepository();

    void Delete() override;
    Patch GetPatch() const override { return persistedPatch; }
    bool HasPatch() const override { return persistedPatch.hash.has_value(); }
    void SetPatch(Patch patch) override;

    /// The record's text; "{}" and anything that is not a JSON object read as no patch.
    static Patch Decode(std::string_view text);
    static std::string Encode(const Patch& patch);

private:
    void Save() const;

    Patch persistedPatch;
};

} // namespace fizzmere::crash::recovery
