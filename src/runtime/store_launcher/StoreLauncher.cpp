/*
 * Opens app store pages by joining a link prefix, a game id and, for reviews, a suffix. The two
 * store classes merely supply these pieces; their base joins them and hands the link to the URL
 * helper, or logs a warning when the prefix is empty. The launcher for no store just logs. The
 * published service is the Google Play launcher, made with the app's own package name.
 */
#include "runtime/store_launcher/StoreLauncher.h"

#include "engine/settings/Settings.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/logging/Log.h"
#include "runtime/system_info/SystemInfoHelper.h"
#include "runtime/tools/URLHelper.h"

namespace fizzmere::runtime {
namespace {

constexpr Category LauncherLog{"AppStoreLauncher"};

/// Empty unless the store's host is set.
std::string IosUrlPrefix()
{
    const std::string host = Settings::Get("IOS_APP_STORE_HOST");
    // The host follows the colon directly, so any slashes the link needs have to come with the
    // setting.
    return host.empty() ? "" : "itms-apps:" + host + "/app/id";
}

} // namespace

BaseStoreLauncher::BaseStoreLauncher(std::string gameId, std::string urlPrefix, std::string reviewUrlSuffix)
    : gameId(std::move(gameId)), urlPrefix(std::move(urlPrefix)), reviewUrlSuffix(std::move(reviewUrlSuffix))
{}

void BaseStoreLauncher::OpenCurrentStore()
{
    OpenUrlPrefix(gameId);
}

void BaseStoreLauncher::OpenStoreForGameId(const std::string& customGameId)
{
    OpenUrlPrefix(customGameId);
}

void BaseStoreLauncher::OpenStoreForUserReview()
{
    // The warning doesn't end the call: an empty suffix leaves the plain link, so on Google Play a
    // review request opens the same page as OpenCurrentStore.
    if (reviewUrlSuffix.empty())
    {
        Log::Warning(LauncherLog, "Can not open store page for review do to missing reviewUrlSuffix parameter. "
                                  "Opening store page instead");
    }
    OpenUrlPrefix(gameId + reviewUrlSuffix);
}

void BaseStoreLauncher::OpenUrlPrefix(const std::string& urlSuffix) const
{
    if (!urlPrefix.empty())
    {
        URLHelper::OpenURL(urlPrefix + urlSuffix);
        return;
    }
    Log::Warning(LauncherLog, [&] {
        return "Can not launch store page for game " + gameId + " due to missing url path: " + urlSuffix;
    });
}

StoreLauncherGooglePlay::StoreLauncherGooglePlay(std::string gameId)
    : BaseStoreLauncher(std::move(gameId), "market://details?id=")
{}

// Reads the host setting once, during construction; a host set later doesn't reach an existing
// launcher.
StoreLauncherIosAppstore::StoreLauncherIosAppstore(std::string gameId)
    : BaseStoreLauncher(std::move(gameId), IosUrlPrefix(), "?action=write-review")
{}

// The other two calls of this class end here as well, so a custom game id is dropped.
void NullStoreLauncher::OpenCurrentStore()
{
    Log::Info(LauncherLog, "No store was launched, since no store launcher was available for the current application.");
}

Ref<IStoreLauncher> GetPlatformStoreLauncher()
{
    return New<StoreLauncherGooglePlay>(SystemInfoHelper::BundleIdentifier());
}

foundation::SystemBuilder AppStoreLauncherSystemBuilder()
{
    return [] { return foundation::Publish<IStoreLauncher>(GetPlatformStoreLauncher()); };
}

} // namespace fizzmere::runtime
