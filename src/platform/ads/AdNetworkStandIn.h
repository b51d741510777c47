#pragma once

#include "core/math/Rect.h"
#include "platform/ads/AdNetwork.h"

#include <set>
#include <string_view>

// The stand-in for the ad network: what it has to show, and how the viewer leaves an ad.

namespace fizzmere::platform {

enum class AdKind
{
    Interstitial,
    RewardedVideo,
};

/// What the network has for the next loads and shows of a kind.
enum class AdFill
{
    Fill,
    /// A load fails with "No fill", or, fetching by itself, the network has no video.
    NoFill,
    /// Loads fill, and a show fails after a moment.
    FailToShow,
};

/// How the one who looks at an ad leaves it.
enum class AdViewer
{
    /// Taps the close button, or presses Escape, which skips the ad at once.
    Person,
    /// Closes it as soon as it may.
    Watches,
    /// Closes it after a second, before a video has earned its reward.
    Skips,
};

std::optional<AdFill> AdFillNamed(std::string_view name);
std::optional<AdViewer> AdViewerNamed(std::string_view name);

/// The phone's ad network, played by this process. Nothing is ready before Init; a load fills after a second, and,
/// fetching by itself, the network fetches a video after Init and after each show. A shown ad covers the game through
/// platform::Activity with a card that counts down; closing it gives the game a resume before the closed callback.
///
/// Its callbacks come from a thread of its own: a frame step hands each that is due to that thread and waits until it
/// has been raised, so that runs repeat.
class AdNetworkStandIn final : public IAdNetwork
{
public:
    static AdNetworkStandIn& Instance();

    static constexpr float LoadSeconds = 1;
    static constexpr float InterstitialSeconds = 5;
    static constexpr float RewardedVideoSeconds = 10;
    static constexpr float FailedShowSeconds = 0.5f;
    static constexpr float SkipSeconds = 1;

    /// The setting AD_FILL ("fill", "no-fill", "fail-to-show") gives both kinds' first fill. No fill drops an ad that
    /// the kind holds.
    void SetFill(AdKind kind, AdFill fill);

    AdViewer viewer = AdViewer::Watches;
    std::set<std::string> cappedPlacements;

    bool IsInitialized() const { return isInitialized; }

    /// The ad that covers the game, if any; also while its failure shows.
    std::optional<AdKind> Showing() const;

    /// While the shown ad may be closed, its close button, in the input's pixels from the screen's bottom left.
    std::optional<Rect> CloseButton() const;

    /// The set-up calls so far, such as "consent true" and "init 00000000", for the tests.
    const std::vector<std::string>& SetUpCalls() const { return setUpCalls; }

    void SetManualLoadRewardedVideo(bool manual) override;
    void SetConsent(bool consent) override;
    void SetUserId(const std::string& userId) override;
    void SetSegment(const std::map<std::string, std::string>& customParameters) override;
    void Init(const std::string& appKey) override;
    void OnApplicationPause(bool paused) override;

    bool IsInterstitialReady() const override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void ShowInterstitial(const std::string& placementName) override;

    bool IsRewardedVideoAvailable() const override;
    bool IsRewardedVideoPlacementCapped(const std::string& placementName) const override;
    void LoadRewardedVideo() override;
    void ShowRewardedVideo(const std::string& placementName) override;

private:
    class Screen;
    class CallbackThread;
    friend class Screen;

    struct Show
    {
        AdKind kind = AdKind::Interstitial;
        std::string placement;
        AdNetworkAdInfo ad;
        bool fails = false;
        float seconds = 0;
        bool isRewarded = false;
    };

    struct Slot
    {
        AdFill fill = AdFill::Fill;
        bool isLoading = false;
        std::optional<AdNetworkAdInfo> ad;
        /// Fetching by itself, what it told last.
        std::optional<bool> toldAvailable;
    };

    AdNetworkStandIn();

    void Tick();
    void Later(float seconds, std::function<void()> action);
    /// Raises on the network's thread and waits until that is done.
    void Raise(std::function<void()> raise);

    Slot& SlotOf(AdKind kind) { return kind == AdKind::Interstitial ? interstitial : rewardedVideo; }
    const Slot& SlotOf(AdKind kind) const { return kind == AdKind::Interstitial ? interstitial : rewardedVideo; }
    AdNetworkAdInfo NewAd(AdKind kind);
    void Fetch(AdKind kind);
    void FetchAutomatically();
    void TellAvailability(bool available);
    void StartShow(AdKind kind, std::string placement);
    /// Fetching by itself, the network tells that the shown video is no longer available.
    void TellShownVideoGone();
    void Advance(float seconds);
    bool MayClose() const;
    void Close();
    void FailShow(AdKind kind, AdNetworkError error, AdNetworkAdInfo ad);

    Slot interstitial;
    Slot rewardedVideo;
    bool isInitialized = false;
    bool isManualLoad = false;
    std::optional<Show> show;
    std::vector<std::string> setUpCalls;
    std::vector<std::pair<double, std::function<void()>>> actions;
    double seconds = 0;
    int ads = 0;
    double lifetimeRevenue = 0;
    CallbackThread* thread;
};

} // namespace fizzmere::platform
