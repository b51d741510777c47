/*
 * Maps text records onto VelmoraPlayerPrefs, either signed or as they are. Each change is followed
 * by VelmoraPlayerPrefs::Save, which only marks the store for a later write.
 */
#include "runtime/prefs/LocalStorage.h"

#include "engine/EngineLog.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"

#include <fmt/format.h>

namespace fizzmere::runtime {

void LogDroppedRecord(const ILocalStorageString& record, std::string_view reason)
{
    EngineLog::Warning(
        fmt::format("The saved record {} cannot be read ({}), so it starts afresh.", record.Name(), reason));
}

// No separator is added: "Shop." and "State" give "Shop.State", while "Ab" with "c" and "A" with
// "bc" would name the same record.
PlayerPrefsString::PlayerPrefsString(std::string_view domainNamespace, std::string_view key)
    : key(std::string(domainNamespace).append(key))
{}

bool PlayerPrefsString::Exists()
{
    return VelmoraPlayerPrefs::HasKey(key);
}

void PlayerPrefsString::Delete()
{
    VelmoraPlayerPrefs::DeleteKey(key);
    VelmoraPlayerPrefs::Save();
}

void PlayerPrefsSignedString::Save(const std::string& data)
{
    VelmoraPlayerPrefs::SetSecuredString(key, data);
    VelmoraPlayerPrefs::Save();
}

void PlayerPrefsSignedString::SaveLater(std::function<std::string()> make)
{
    // The text is not made yet, so whatever the callback captures must stay valid until the store
    // calls it.
    VelmoraPlayerPrefs::SetSignedStringLater(key, std::move(make));
    VelmoraPlayerPrefs::Save();
}

std::string PlayerPrefsSignedString::Load()
{
    return VelmoraPlayerPrefs::GetSecuredString(key);
}

void PlayerPrefsUnsignedString::Save(const std::string& data)
{
    VelmoraPlayerPrefs::SetString(key, data);
    VelmoraPlayerPrefs::Save();
}

std::string PlayerPrefsUnsignedString::Load()
{
    return VelmoraPlayerPrefs::GetString(key);
}

} // namespace fizzmere::runtime
