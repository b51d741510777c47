#include "core/Error.h"
#include "platform/ads/AdNetworkStandIn.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"

#include <fmt/format.h>

namespace fizzmere::drive {

namespace {

using platform::AdKind;
using platform::AdNetworkStandIn;

void Fill(Driver&, const Arguments& arguments)
{
    const std::optional<platform::AdFill> fill = platform::AdFillNamed(arguments.Text(0));
    if (!fill)
        throw Error(ErrorKind::Argument, fmt::format("The ad network knows no fill \"{}\"", arguments.Text(0)));
    AdNetworkStandIn::Instance().SetFill(AdKind::Interstitial, *fill);
    AdNetworkStandIn::Instance().SetFill(AdKind::RewardedVideo, *fill);
}

void Player(Driver&, const Arguments& arguments)
{
    const std::optional<platform::AdViewer> viewer = platform::AdViewerNamed(arguments.Text(1));
    if (!viewer)
        throw Error(ErrorKind::Argument, fmt::format("The ad network knows no player \"{}\"", arguments.Text(1)));
    AdNetworkStandIn::Instance().viewer = *viewer;
}

/// Taps the close button that the ad's card draws, as a person would.
void CloseAd(Driver& driver, const Arguments&)
{
    const std::optional<Rect> button = AdNetworkStandIn::Instance().CloseButton();
    // The button is missing both when no ad is showing and when the ad can't be closed yet; the
    // message tells the two apart.
    if (!button)
        throw Error(AdNetworkStandIn::Instance().Showing() ? "The ad may not be closed yet" : "No ad is showing");
    driver.Tap(button->Center());
}

void ExpectAd(Driver&, const Arguments& arguments)
{
    const std::optional<AdKind> showing = AdNetworkStandIn::Instance().Showing();
    const std::string_view shown = !showing ? "none" : showing == AdKind::Interstitial ? "interstitial" : "video";
    if (shown != arguments.Text(1))
        throw Error(fmt::format("The ad showing is {}, not {}", shown, arguments.Text(1)));
}

// The fills and players offered here must be names that AdFillNamed and AdViewerNamed know, or the
// line would match and then throw.
constexpr Command commands[] = {
    {"ads fill|no-fill|fail-to-show", Fill},
    {"ads player person|watches|skips", Player},
    {"close-ad", CloseAd},
    {"expect ad interstitial|video|none", ExpectAd},
};

} // namespace

std::span<const Command> AdCommands()
{
    return commands;
}

} // namespace fizzmere::drive
