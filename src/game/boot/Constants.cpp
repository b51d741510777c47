/*
 * Publishes the getters of Constants to the type system under fixed string names, so that code
 * which cannot include the header can still find a value by name. A getter that is missing from
 * this list stays callable in C++ but has no entry to be found by.
 */
#include "game/boot/Constants.h"

#include "core/types/TypeBuilder.h"
#include "foundation/boot/ConstantsProvider.h"

namespace fizzmere::game {

void Constants::Describe(TypeBuilder<Constants>& type)
{
    // The class has only static members, so it is described as a static holder, with no instance
    // to create or pass around.
    type.Name("Constants").StaticHolder().Attributes(foundation::ConstantsType{});
    // Each entry passes the address of a getter, not its result, so describing the type reads no
    // setting by itself. The string repeats the function name exactly, and renaming one means
    // renaming both.
    type.Property("DASHBOARD_GAME_NAME", &DASHBOARD_GAME_NAME);
    type.Property("ITUNES_ID", &ITUNES_ID);
    type.Property("SHARED_GAME_SECRET", &SHARED_GAME_SECRET);
    type.Property("FACEBOOK_APP_DISPLAY_NAME", &FACEBOOK_APP_DISPLAY_NAME);
    type.Property("CROSS_PROMOTION_GAME_ID", &CROSS_PROMOTION_GAME_ID);
    type.Property("AUTOMATIC_ASSETBUNDLES_GAME_NAME", &AUTOMATIC_ASSETBUNDLES_GAME_NAME);
    type.Property("AUTOMATIC_ASSETBUNDLES_HOST", &AUTOMATIC_ASSETBUNDLES_HOST);
    type.Property("CRASH_ATTACHMENTS_URL", &CRASH_ATTACHMENTS_URL);
    type.Property("GAME_ID", &GAME_ID);
    type.Property("USER_SETTINGS_BACKUP_URL", &USER_SETTINGS_BACKUP_URL);
    type.Property("HMAC_SIGNATURE_SECRET", &HMAC_SIGNATURE_SECRET);
    type.Property("CLOUD_URL", &CLOUD_URL);
    type.Property("VELMORA_ANALYTICS_APP_ID", &VELMORA_ANALYTICS_APP_ID);
    type.Property("ONESIGNAL_APP_ID", &ONESIGNAL_APP_ID);
    type.Property("GAME_URL_SCHEME", &GAME_URL_SCHEME);
    type.Property("ADMOB_APPLICATION_IDENTIFIER", &ADMOB_APPLICATION_IDENTIFIER);
    type.Property("IRONSOURCE_APP_KEY", &IRONSOURCE_APP_KEY);
    type.Property("ANDROID_MIN_SDK", &ANDROID_MIN_SDK);
    type.Property("ANDROID_TARGET_SDK", &ANDROID_TARGET_SDK);
    type.Property("ANDROID_COMPILE_SDK", &ANDROID_COMPILE_SDK);
    type.Property("ANDROID_BUILD_TOOLS", &ANDROID_BUILD_TOOLS);
    type.Property("ANDROID_PUBLIC_KEY", &ANDROID_PUBLIC_KEY);
    type.Property("EMBRACE_APP_ID", &EMBRACE_APP_ID);
    type.Property("EMBRACE_SYMBOL_UPLOAD_TOKEN", &EMBRACE_SYMBOL_UPLOAD_TOKEN);
}

} // namespace fizzmere::game
