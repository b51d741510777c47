/*
 * Checks a zip bundle in memory against a signed manifest. The archive is unpacked into a map of
 * names to contents, the signature is checked over the manifest's bytes, and only then is the
 * manifest parsed and compared with the expected object name and the digests of the files. The
 * first check that fails ends the work with a sentence that says why. No state is kept between
 * calls.
 */
#include "platform/hot_patch/PatchSignature.h"

#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonText.h"
#include "engine/resources/AssetBundle.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <zip.h>

#include <map>
#include <memory>

namespace fizzmere::platform::PatchSignature {

namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

/// The bundle's files by name, or what keeps them from being read. Limits are those of the engine's bundles.
std::variant<std::map<std::string, std::string>, std::string> ReadFiles(std::string_view zip)
{
    if (zip.empty() || zip.size() > AssetBundle::MaxPackedSize)
        return std::string("the bundle is empty or too large");
    // The zero leaves the bytes with the caller: libzip neither copies nor frees them, so they
    // must outlive the archive, which ends with this function.
    zip_source_t* source = zip_source_buffer_create(zip.data(), zip.size(), 0, nullptr);
    Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr, zip_discard);
    if (!archive)
    {
        // An archive that opens takes over the source, but one that fails to open does not, so it
        // is freed here. A null source is accepted.
        zip_source_free(source);
        return std::string("the bundle is not a zip file");
    }

    const auto count = static_cast<std::size_t>(zip_get_num_entries(archive.get(), 0));
    if (count > AssetBundle::MaxFiles)
        return std::string("the bundle has too many files");
    std::map<std::string, std::string> files;
    // One allowance for all files together, checked before memory is set aside for each: with 100
    // bytes of room, a file of 60 leaves 40, and a next one of 41 is refused.
    std::size_t room = AssetBundle::MaxUnpackedSize;
    for (std::size_t index = 0; index < count; ++index)
    {
        zip_stat_t entry;
        if (zip_stat_index(archive.get(), index, 0, &entry) != 0 || entry.size > room)
            return std::string("the bundle's list of files is damaged or too large");
        // Folder entries have no content and stay out of the map, so the manifest need not list
        // them.
        if (std::string_view(entry.name).ends_with('/'))
            continue;
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive.get(), index, 0),
                                                                      zip_fclose);
        std::string content(entry.size, '\0');
        // After the stated size, one more read must give 0. A 1 means that the file is longer than
        // its entry says, and a negative result is a read error.
        char beyond = 0;
        if (!file || zip_fread(file.get(), content.data(), content.size()) != std::ssize(content) ||
            zip_fread(file.get(), &beyond, 1) != 0)
            return fmt::format("the file {} of the bundle is damaged", entry.name);
        room -= content.size();
        files[entry.name] = std::move(content);
    }
    return files;
}

} // namespace

bool Verify(std::string_view publicKey, std::string_view message, std::string_view signature)
{
    if (publicKey.size() != PublicKeySize || signature.size() != SignatureSize)
        return false;

    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, detail::Raw(publicKey), publicKey.size()),
        EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Ed25519 does its own hashing, so no digest is named, and the message has to go through the
    // one-shot EVP_DigestVerify.
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Only 1 means a match: a wrong signature gives 0 and other failures may give a negative
    // number, which would count as true without the comparison.
    return EVP_DigestVerify(context.get(), detail::Raw(signature), signature.size(), detail::Raw(message),
                            message.size()) == 1;
}

std::optional<std::string> CheckBundle(std::string_view zip, std::string_view publicKey,
                                       std::string_view assetBundleName)
{
    if (publicKey.size() != PublicKeySize)
        return "no key to check patches with is set";
    auto read = ReadFiles(zip);
    if (const auto* problem = std::get_if<std::string>(&read))
        return *problem;
    auto& files = std::get<std::map<std::string, std::string>>(read);

    const auto manifest = files.find(std::string(ManifestName));
    const auto signature = files.find(std::string(SignatureName));
    if (manifest == files.end() || signature == files.end())
        return "the bundle is not signed";
    const std::optional<std::string> signatureBytes = FromBase64(signature->second);
    // Verified over the bytes as they were unpacked; parsing and writing the JSON anew could
    // change them and break the match.
    if (!signatureBytes || !Verify(publicKey, manifest->second, *signatureBytes))
        return "the bundle's signature does not match";

    const Ref<JsonMap> listing = ParseJsonMap(manifest->second);
    // The name is part of what was signed, so a bundle signed for one object is refused when it is
    // offered as another.
    if (!listing || listing->GetString("assetBundleName") != assetBundleName)
        return fmt::format("the bundle is not signed for {}", assetBundleName);
    const Ref<JsonList> listed = listing->GetList("files");
    if (!listed)
        return "the bundle's manifest lists no files";

    std::map<std::string, std::string> digests;
    for (const Any& item : *listed)
    {
        const Ref<JsonMap> entry = AsJsonMap(item);
        // A name listed twice fails to go in and is refused, so each name has exactly one digest.
        if (!entry || !digests.emplace(entry->GetString("name"), entry->GetString("sha256")).second)
            return "the bundle's manifest is damaged";
    }
    // The manifest does not list itself or its signature, so both leave the map before the counts
    // are compared. This ends the two iterators found above.
    files.erase(std::string(ManifestName));
    files.erase(std::string(SignatureName));
    // Equal counts and a digest for every file together make the two sets the same. With a and b
    // listed, a bundle of a alone fails here, and one of a and c fails below at c.
    if (digests.size() != files.size())
        return "the bundle's files are not those of its manifest";
    for (const auto& [name, content] : files)
    {
        const auto digest = digests.find(name);
        // Digests are compared as text, so the manifest must write them in the same letter case as
        // ToHex.
        if (digest == digests.end() || digest->second != ToHex(Sha256(content)))
            return fmt::format("the file {} of the bundle is not the one that was signed", name);
    }
    return std::nullopt;
}

} // namespace fizzmere::platform::PatchSignature
