#include "runtime/prefs/LocalStorage.h"

#include "runtime/prefs/VelmoraPlayerPrefs.h"

namespace fizzmere::runtime {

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
