/*
 * Keeps one patch in memory and mirrors it to the key-value store as a JSON record. The
 * constructor decodes the stored text; Delete and SetPatch raise their event, change the copy in
 * memory and then have Save encode and write the whole record. The hash decides whether a patch
 * counts as stored.
 */
#include "crash/recovery/PatchRepository.h"

#include "core/crypto/Bytes.h"
#include "core/json/JsonText.h"
#include "engine/storage/KeyValueStore.h"

namespace fizzmere::crash::recovery {

namespace {

std::optional<std::string> TextIn(const JsonMap& record, std::string_view key)
{
    const Any& value = record.Get(key);
    return value.Is<std::string>() ? std::optional(value.Get<std::string>()) : std::nullopt;
}

Any TextOrNull(const std::optional<std::string>& text)
{
    return text ? Any(*text) : Any();
}

} // namespace

PatchRepository::PatchRepository() : persistedPatch(Decode(KeyValueStore::GetString(PERSISTENCE_KEY, "{}"))) {}

Patch PatchRepository::Decode(std::string_view text)
{
    const Ref<JsonMap> record = ParseJsonMap(text);
    if (!record)
        return {};

    Patch patch{.hash = TextIn(*record, "hash"), .assetBundleName = TextIn(*record, "assetBundleName")};
    const std::optional<std::int64_t> revision = AsJsonInteger(record->Get("applicationRevision"));
    // A number outside 32 bits changes in the cast and is replaced by 0: 4294967297 would be cut
    // to 1, which differs from it.
    patch.applicationRevision =
        revision && *revision == static_cast<std::int32_t>(*revision) ? static_cast<std::int32_t>(*revision) : 0;
    // Broken Base64 leaves the bundle null while the hash may remain; the authenticity check
    // before applying then refuses the patch.
    if (const std::optional<std::string> bundle = TextIn(*record, "assetBundle"))
        if (std::optional<std::string> bytes = FromBase64(*bundle))
            patch.assetBundle = std::make_shared<const std::string>(std::move(*bytes));
    return patch;
}

std::string PatchRepository::Encode(const Patch& patch)
{
    const auto record = New<JsonMap>();
    record->Set("hash", TextOrNull(patch.hash));
    record->Set("applicationRevision", patch.applicationRevision);
    record->Set("assetBundle", patch.assetBundle ? Any(ToBase64(*patch.assetBundle)) : Any());
    record->Set("assetBundleName", TextOrNull(patch.assetBundleName));
    return WriteJson(record);
}

void PatchRepository::Delete()
{
    // Raised first, while the hash and name are still there to report.
    OnPatchDeleted.Raise({persistedPatch.hash, persistedPatch.assetBundleName});
    persistedPatch = {};
    // The key is not removed: the record written has a null hash, which Decode reads as no patch.
    Save();
}

void PatchRepository::SetPatch(Patch patch)
{
    if (patch.hash == persistedPatch.hash)
        return;
    OnPatchSaved.Raise({patch.hash, patch.assetBundleName});
    persistedPatch = std::move(patch);
    Save();
}

void PatchRepository::Save() const
{
    KeyValueStore::SetString(PERSISTENCE_KEY, Encode(persistedPatch));
}

} // namespace fizzmere::crash::recovery
