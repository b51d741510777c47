#include "platform/device/Device.h"

#include "core/crypto/Guid.h"
#include "core/text/Text.h"
#include "engine/EngineLog.h"
#include "engine/settings/Settings.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace fizzmere::platform {
namespace {

/// "da_DK" of "da_DK.UTF-8"; nothing for "C" and the like.
std::optional<std::string> ReadLocale(std::string_view text)
{
    // A language alone or three parts, such as "zh_Hans_CN", give nothing, since exactly two words
    // must remain.
    const std::string name = ReplaceAll(text.substr(0, text.find_first_of(".@")), "-", "_");
    const std::vector<std::string> words = Split(name, '_', EmptyPieces::Drop);
    if (words.size() != 2)
        return std::nullopt;
    return ToLower(words[0]) + "_" + ToUpper(words[1]);
}

std::optional<std::string> UsersLocale()
{
    if (auto chosen = ReadLocale(Settings::Get("LOCALE")))
        return chosen;
    // The first variable that is set and not empty decides, even if it can't be read: with LC_ALL
    // as "C" and LANG as "da_DK.UTF-8", the profile keeps its default locale.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return ReadLocale(value);
    return std::nullopt;
}

DeviceProfile MakeProfile()
{
    DeviceProfile profile;
    profile.versionName = fmt::format("{}.{}.{}", VERSION_MAJOR, VERSION_MINOR, VERSION_PATCH);
    // Version 1.4.12 gives 10412. The minor and patch numbers must stay below 100, or the codes
    // would no longer follow the order of the versions.
    profile.versionCode = VERSION_MAJOR * 10'000 + VERSION_MINOR * 100 + VERSION_PATCH;
    profile.locale = UsersLocale().value_or(profile.locale);
    return profile;
}

/// The game writes 32 hexadecimal digits, so anything else was damaged.
bool IsSoundId(std::string_view id)
{
    return id.size() == 32 && std::ranges::all_of(id, [](unsigned char digit) { return std::isxdigit(digit) != 0; });
}

std::string StoredIdOr(const std::string& newId)
{
    const std::filesystem::path file = Folders::Data() / "device-id";
    if (Files::Exists(file))
    {
        // Trimmed first, so a line end after the digits does no harm.
        std::string stored = Trim(Files::ReadBytes(file));
        if (IsSoundId(stored))
            return stored;
        EngineLog::Warning(fmt::format("The device id in '{}' is damaged. It is kept as '{}', and the device has a "
                                       "new id.",
                                       file.string(), Files::SetAside(file).string()));
    }
    Files::CreateFolder(Folders::Data());
    Files::Write(file, newId);
    return newId;
}

} // namespace

std::string DeviceProfile::Language() const
{
    return Split(locale, '_').front();
}

std::string DeviceProfile::Country() const
{
    return Split(locale, '_').back();
}

DeviceProfile& Device::Profile()
{
    static DeviceProfile profile = MakeProfile();
    return profile;
}

std::string Device::Id()
{
    const std::string chosen = Settings::Get("DEVICE_ID");
    // With the setting, the file is neither read nor written. The new Guid is used only when no
    // sound id is stored.
    return chosen.empty() ? StoredIdOr(Guid::NewGuid().ToDigits()) : chosen;
}

void Device::SuggestId(const std::string& id)
{
    // A sound stored id wins over the suggestion. The suggestion itself must be 32 hexadecimal
    // digits, or the next read sets it aside as damaged.
    StoredIdOr(id);
}

} // namespace fizzmere::platform
