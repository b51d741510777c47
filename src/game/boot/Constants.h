#pragma once

#include "engine/settings/Settings.h"

#include <string>

namespace fizzmere {
template <class T>
class TypeBuilder;
}

namespace fizzmere::game {

/// The build's identifiers, service addresses and secrets. Modules also ask for them by name, so the names are fixed.
/// Whatever belongs to a deployment is a setting of the same name; with no address set, that service is off.
class Constants
{
public:
    static void Describe(TypeBuilder<Constants>& type);

    /// The one place that picks the build variant.
    static std::string Select(std::string /*local*/, std::string /*inHouse*/, std::string appStore) { return appStore; }

    static std::string DASHBOARD_GAME_NAME() { return "fizzmere"; }
    static std::string ITUNES_ID() { return Settings::Get("ITUNES_ID", "1000000001"); }
    static std::string SHARED_GAME_SECRET() { return Settings::Get("SHARED_GAME_SECRET"); }
    static std::string FACEBOOK_APP_DISPLAY_NAME() { return Select("Fizzmere Dev", "Fizzmere Dev", "Fizzmere"); }
    static std::string CROSS_PROMOTION_GAME_ID() { return "FZM"; }
    static std::string AUTOMATIC_ASSETBUNDLES_GAME_NAME() { return "fizzmere"; }
    static std::string AUTOMATIC_ASSETBUNDLES_HOST() { return Settings::Get("AUTOMATIC_ASSETBUNDLES_HOST"); }
    static std::string CRASH_ATTACHMENTS_URL() { return Settings::Get("CRASH_ATTACHMENTS_URL"); }
    static std::string GAME_ID() { return "fizzmere"; }
    static std::string USER_SETTINGS_BACKUP_URL() { return Settings::Get("USER_SETTINGS_BACKUP_URL"); }
    static std::string HMAC_SIGNATURE_SECRET() { return Settings::Get("HMAC_SIGNATURE_SECRET"); }
    static std::string CLOUD_URL() { return Settings::Get("CLOUD_URL"); }
    static std::string VELMORA_ANALYTICS_APP_ID() { return Select("fizzmeredev", "fizzmeredev", "fizzmere"); }
    static std::string ONESIGNAL_APP_ID()
    {
        return Settings::Get("ONESIGNAL_APP_ID", "00000000-0000-4000-8000-000000000000");
    }
    static std::string GAME_URL_SCHEME()
    {
        return Select("velmorafizzmerelocal", "velmorafizzmereinhouse", "velmorafizzmere");
    }
    static std::string ADMOB_APPLICATION_IDENTIFIER() { return Settings::Get("ADMOB_APPLICATION_IDENTIFIER"); }
    static std::string IRONSOURCE_APP_KEY() { return Settings::Get("IRONSOURCE_APP_KEY", "00000000"); }
    static std::string ANDROID_MIN_SDK() { return "21"; }
    static std::string ANDROID_TARGET_SDK() { return "34"; }
    static std::string ANDROID_COMPILE_SDK() { return "34"; }
    static std::string ANDROID_BUILD_TOOLS() { return "30.0.2"; }
    static std::string ANDROID_PUBLIC_KEY() { return Settings::Get("ANDROID_PUBLIC_KEY"); }
    static std::string EMBRACE_APP_ID() { return Settings::Get("EMBRACE_APP_ID", "fzm00"); }
    static std::string EMBRACE_SYMBOL_UPLOAD_TOKEN() { return Settings::Get("EMBRACE_SYMBOL_UPLOAD_TOKEN"); }
};

} // namespace fizzmere::game
