#include "engine/render/ProgramBinaries.h"

#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "engine/storage/Files.h"
#include "engine/storage/StorageError.h"

namespace fizzmere {
namespace {

/// A file is this, the key's length and the key, the format, the binary's length and the binary, then the digest of all
/// that comes before it. Numbers are four bytes, least significant first.
constexpr std::string_view Signature = "FZPROG1\n";
constexpr std::size_t DigestSize = 32;

void PutNumber(std::string& into, std::uint32_t number)
{
    for (int shift = 0; shift < 32; shift += 8)
        into.push_back(static_cast<char>((number >> shift) & 0xff));
}

/// Reads what the file holds from the front, and fails on a file that ends too soon.
class Reader
{
public:
    explicit Reader(std::string_view bytes) : rest(bytes) {}

    std::optional<std::uint32_t> Number()
    {
        const auto bytes = Take(4);
        if (!bytes)
            return std::nullopt;
        std::uint32_t number = 0;
        for (int index = 3; index >= 0; --index)
            number = number << 8 | static_cast<unsigned char>((*bytes)[index]);
        return number;
    }

    std::optional<std::string_view> Take(std::size_t count)
    {
        if (count > rest.size())
            return std::nullopt;
        const std::string_view taken = rest.substr(0, count);
        rest.remove_prefix(count);
        return taken;
    }

    bool IsAtEnd() const { return rest.empty(); }

private:
    std::string_view rest;
};

} // namespace

ProgramBinaries::ProgramBinaries(std::filesystem::path folder, std::string driver)
    : folder(std::move(folder)), driver(std::move(driver))
{}

std::string ProgramBinaries::KeyOf(std::string_view sources) const
{
    std::string key = driver;
    key += '\0';
    key += sources;
    return key;
}

std::filesystem::path ProgramBinaries::FileOf(std::string_view sources) const
{
    return folder / (ToHex(Sha256(KeyOf(sources))).substr(0, 32) + ".program");
}

std::optional<ProgramBinaries::Binary> ProgramBinaries::Find(std::string_view sources) const
{
    std::string content;
    try
    {
        content = Files::ReadBytes(FileOf(sources));
    }
    catch (const StorageError&)
    {
        return std::nullopt;
    }
    if (content.size() < Signature.size() + DigestSize)
        return std::nullopt;
    const std::string_view body = std::string_view(content).substr(0, content.size() - DigestSize);
    if (!body.starts_with(Signature) || Sha256(body) != std::string_view(content).substr(body.size()))
        return std::nullopt;

    Reader reader(body.substr(Signature.size()));
    const auto keyLength = reader.Number();
    const auto key = keyLength ? reader.Take(*keyLength) : std::nullopt;
    if (!key || *key != KeyOf(sources))
        return std::nullopt;
    const auto format = reader.Number();
    const auto byteCount = reader.Number();
    const auto bytes = byteCount ? reader.Take(*byteCount) : std::nullopt;
    if (!format || !bytes || bytes->empty() || !reader.IsAtEnd())
        return std::nullopt;
    return Binary{*format, std::string(*bytes)};
}

bool ProgramBinaries::Keep(std::string_view sources, const Binary& binary) const
{
    const std::string key = KeyOf(sources);
    std::string content(Signature);
    PutNumber(content, static_cast<std::uint32_t>(key.size()));
    content += key;
    PutNumber(content, binary.format);
    PutNumber(content, static_cast<std::uint32_t>(binary.bytes.size()));
    content += binary.bytes;
    content += Sha256(content);
    try
    {
        Files::CreateFolder(folder);
        // Another start compiles what a loss of power took: the digest tells a torn file.
        Files::Write(FileOf(sources), content, Files::Durability::System);
        return true;
    }
    catch (const StorageError&)
    {
        return false;
    }
}

void ProgramBinaries::Forget(std::string_view sources) const
{
    try
    {
        Files::Delete(FileOf(sources));
    }
    catch (const StorageError&)
    {
        // Left as it is, it is refused again next time.
    }
}

} // namespace fizzmere
