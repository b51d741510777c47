// The hot-fix patch that the stand-in service serves: its signed bundles, the object that HEAD and GET reach, and
// the ways in which its requests fail.

#include "core/Error.h"
#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonText.h"
#include "crash/recovery/PatchDownloader.h"
#include "runtime/system_info/SystemInfoHelper.h"
#include "tests/support/StandInBackend.h"
#include "tests/support/StandInBackendCommon.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <zip.h>

#include <thread>

namespace fizzmere {

using namespace StandInBackendCommon;

namespace {

/// A zip file made in memory, its files in the order of their names, stored as they are.
std::string ZipInMemory(const std::map<std::string, std::string>& files)
{
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    // The archive takes over one reference to the buffer and drops it in zip_close. This second
    // one keeps the buffer readable afterwards, and zip_source_free below gives it back.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    for (const auto& [name, content] : files)
    {
        // The source only points at the content and does not copy it. The bytes are read in
        // zip_close, so the map's strings must live until then, which is why the loop binds
        // references.
        const zip_int64_t index =
            zip_file_add(archive, name.c_str(), zip_source_buffer(archive, content.data(), content.size(), 0), 0);
        zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    }
    // Only this writes the archive into the buffer, so reading has to come after it.
    zip_close(archive);

    std::string bytes;
    zip_source_open(buffer);
    char block[4096];
    for (zip_int64_t read = 0; (read = zip_source_read(buffer, block, sizeof block)) > 0;)
        bytes.append(block, static_cast<std::size_t>(read));
    zip_source_close(buffer);
    zip_source_free(buffer);
    return bytes;
}

} // namespace

// The manifest lists each file with its SHA-256, and the signature covers the manifest's bytes, so
// it vouches for the files through their digests.
std::string StandInBackend::SignPatch(const std::map<std::string, std::string>& files,
                                      std::optional<std::string> objectName) const
{
    const auto listed = New<JsonList>();
    for (const auto& [name, content] : files)
        listed->Add(JsonMap::Of({{"name", name}, {"sha256", ToHex(Sha256(content))}}));
    const std::string manifest =
        WriteJson(JsonMap::Of({{"assetBundleName", objectName.value_or(PatchObjectName())}, {"files", listed}}));

    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::string signature(64, '\0');
    std::size_t length = signature.size();
    // No digest is named, as one-shot schemes such as Ed25519 need it. The length holds the room
    // in the buffer going in and the signature's size coming out.
    if (EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, patchKey.get()) != 1 ||
        EVP_DigestSign(context.get(), detail::RawBuffer(signature), &length, detail::Raw(manifest), manifest.size()) !=
            1)
        throw Error("The stand-in backend cannot sign a patch");

    // These two entries come after the listing, so the manifest does not list itself. The manifest
    // must be the very string that was signed, and it replaces a given file of the same name.
    std::map<std::string, std::string> bundle = files;
    bundle["patch.manifest"] = manifest;
    bundle["patch.manifest.sig"] = ToBase64(signature);
    return ZipInMemory(bundle);
}

std::string StandInBackend::ServePatch(const std::map<std::string, std::string>& files)
{
    return ServePatchBundle(SignPatch(files));
}

std::string StandInBackend::ServePatchBundle(std::string bundle)
{
    const std::lock_guard lock(mutex);
    patchBundle = std::move(bundle);
    // The digest has 64 hex digits, of which the first 32 go between the quotes. ServePatchObject
    // builds its ETag the same way, so the two must change together.
    return fmt::format("\"{}\"", ToHex(Sha256(*patchBundle)).substr(0, 32));
}

void StandInBackend::WithdrawPatch()
{
    const std::lock_guard lock(mutex);
    patchBundle.reset();
}

void StandInBackend::FailPatchRequests(std::optional<PatchFault> fault)
{
    const std::lock_guard lock(mutex);
    patchFault = fault;
}

std::string StandInBackend::PatchPublicKey() const
{
    // A raw key of 32 bytes, which makes 44 characters of Base64.
    std::string key(32, '\0');
    std::size_t length = key.size();
    EVP_PKEY_get_raw_public_key(patchKey.get(), detail::RawBuffer(key), &length);
    return ToBase64(key);
}

std::string StandInBackend::PatchObjectName()
{
    using runtime::SystemInfoHelper;
    // The name comes from the game's own downloader class, so the backend and the game cannot
    // differ on how it is built.
    return crash::recovery::DownloaderData(SystemInfoHelper::BundleShortVersion(),
                                           crash::recovery::ParseRevision(SystemInfoHelper::BundleVersion()), "", "")
        .AssetBundleName();
}

std::string StandInBackend::PatchPath()
{
    return fmt::format("{}/fizzmere/{}", patchFolder, PatchObjectName());
}

std::vector<std::string> StandInBackend::PatchRequests() const
{
    const std::lock_guard lock(mutex);
    return patchRequests;
}

StandInBackend::Reply StandInBackend::ServePatchObject(const LoopbackServer::Request& request)
{
    std::optional<std::string> bundle;
    std::optional<PatchFault> fault;
    {
        // The lock covers only the copying, so that a request hanging below does not hold up the
        // rest of the backend. The method is noted first, so failed requests and those for a wrong
        // path are listed too.
        const std::lock_guard lock(mutex);
        patchRequests.push_back(request.method);
        bundle = patchBundle;
        fault = patchFault;
    }
    const std::optional<FaultMode> mode = FaultModeOf(request.path);
    // A Hang mode replaces any patch fault that is set, and ErrorStatus is answered before one.
    if (mode == FaultMode::Hang)
        fault = PatchFault::Hang;
    if (mode == FaultMode::ErrorStatus)
        return FaultReply(*mode);
    if (fault == PatchFault::Http403)
        return {.status = 403};
    if (fault == PatchFault::Http500)
        return {.status = 500};
    if (fault == PatchFault::Hang && request.method != "HEAD")
        return {.body = std::string(4096, 'x'), .delivery = LoopbackServer::Delivery::Stalled};
    if (fault == PatchFault::Hang)
    {
        // A HEAD answer has no body to hold back, so the answer itself waits, longer than the game's time-out.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(35);
        // The flag is looked at every 5 milliseconds, so a backend that is stopping need not wait
        // out the 35 seconds.
        while (!isStopping && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return {.status = 504};
    }
    // Hang and ErrorStatus have returned by now, which leaves the three modes that FaultyPatch
    // tells apart. With no patch served there is nothing to spoil, and the answer stays 404.
    if (mode && bundle)
        bundle = FaultyPatch(*mode, *bundle);
    // The path is compared last, so the faults above also answer requests for another object.
    if (!bundle || request.path != PatchPath())
        return {.status = 404};
    return {.body = *bundle,
            .headers = {{"ETag", fmt::format("\"{}\"", ToHex(Sha256(*bundle)).substr(0, 32))},
                        {"Content-Type", "application/octet-stream"}}};
}

std::string StandInBackend::FaultyPatch(FaultMode mode, const std::string& bundle) const
{
    const std::map<std::string, std::string> files{{"Fizzmere.json", R"({"module": "Fizzmere", "points": {}})"}};
    // A zip file keeps its directory at the end, so the first half, say 500 bytes of 1000, has
    // lost it and does not open as an archive.
    if (mode == FaultMode::MalformedJson)
        return bundle.substr(0, bundle.size() / 2);
    // Signed with the real key, so the signature and digests hold and only the object name gives
    // it away.
    if (mode == FaultMode::AnotherPlayer)
        return SignPatch(files, PatchObjectName() + "-another-build");
    // A sound manifest, with a signature that no key made.
    const auto listed = New<JsonList>();
    // The digests fit the files, which leaves the signature as the one thing that fails.
    for (const auto& [name, content] : files)
        listed->Add(JsonMap::Of({{"name", name}, {"sha256", ToHex(Sha256(content))}}));
    std::map<std::string, std::string> unsigned_ = files;
    unsigned_["patch.manifest"] = WriteJson(JsonMap::Of({{"assetBundleName", PatchObjectName()}, {"files", listed}}));
    // 64 bytes, as long as those that SignPatch makes, so it decodes to the usual length and fails
    // only when it is verified.
    unsigned_["patch.manifest.sig"] = ToBase64(std::string(64, 'x'));
    return ZipInMemory(unsigned_);
}

} // namespace fizzmere
