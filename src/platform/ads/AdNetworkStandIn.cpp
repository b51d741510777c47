/*
 * Plays an ad network inside this process, on a clock that only the frame step moves. A load or
 * other delayed answer goes on a list of timed actions, and each frame advances the clock, then
 * the shown ad, then runs what is due. An ad moves from its kind's slot into the one current show,
 * which ends by closing or by failing, and a video fetched automatically is then replaced.
 * Callbacks run on a separate thread while the main thread blocks, so the two never work on this
 * unlocked state at once. For the same reason a callback must not itself call anything here that
 * raises.
 */
#include "platform/ads/AdNetworkStandIn.h"

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/render/Screen.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "platform/device/Activity.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <thread>

namespace fizzmere::platform {
namespace {

constexpr std::int32_t noFillCode = 509;
constexpr std::int32_t notInitializedCode = 508;
constexpr std::int32_t cappedCode = 524;
constexpr std::int32_t showFailedCode = 520;
constexpr double interstitialRevenue = 0.0042;
constexpr double rewardedVideoRevenue = 0.0125;

// The constructor looks its default "fill" up here and lists these words in its warning, so a
// changed word has to change there too.
constexpr std::pair<AdFill, std::string_view> fillNames[] = {
    {AdFill::Fill, "fill"},
    {AdFill::NoFill, "no-fill"},
    {AdFill::FailToShow, "fail-to-show"},
};

constexpr std::pair<AdViewer, std::string_view> viewerNames[] = {
    {AdViewer::Person, "person"},
    {AdViewer::Watches, "watches"},
    {AdViewer::Skips, "skips"},
};

// Matches the whole name, case included: "no-fill" gives AdFill::NoFill, while "No-Fill" gives
// nothing.
template <class T, std::size_t N>
std::optional<T> Named(const std::pair<T, std::string_view> (&names)[N], std::string_view name)
{
    const auto found = std::ranges::find(names, name, &std::pair<T, std::string_view>::second);
    return found == std::end(names) ? std::nullopt : std::optional(found->first);
}

std::string_view AdUnitOf(AdKind kind)
{
    return kind == AdKind::Interstitial ? "interstitial" : "rewarded_video";
}

/// Where the card's parts lie, in pixels from the centre of the screen with y up.
struct CardLayout
{
    // The card shrinks on small screens, and its parts hang from its edges. On a 1080 by 1920
    // screen it is 420 by 360, so y runs from -180 to 180, the title lies at 124 and the close
    // button is centred at -128. Painting, tapping and CloseButton all build this same layout,
    // which keeps the drawn button and the tappable one together.
    explicit CardLayout(Vector2 screen)
    {
        const Vector2 size(std::min(screen.x - 48, 420.f), std::min(screen.y - 48, 360.f));
        card = Rect::FromCenter({0, 0}, size);
        title = {0, card.YMax() - 56};
        placement = {0, card.YMax() - 100};
        countdown = {0, 8};
        closeButton = Rect::FromCenter({0, card.YMin() + 52}, {180, 56});
    }

    Rect card;
    Vector2 title;
    Vector2 placement;
    Vector2 countdown;
    Rect closeButton;
};

} // namespace

std::optional<AdFill> AdFillNamed(std::string_view name)
{
    return Named(fillNames, name);
}

std::optional<AdViewer> AdViewerNamed(std::string_view name)
{
    return Named(viewerNames, name);
}

/// The thread that the network's callbacks come from. It runs one raise at a time, while the main thread waits.
class AdNetworkStandIn::CallbackThread
{
public:
    // The loop never ends, so the thread is detached rather than joined, and this object must live
    // as long as the process.
    CallbackThread() : thread([this] { Loop(); }) { thread.detach(); }

    // Hands over one job and blocks until Loop has emptied it. An exception thrown by a callback
    // comes out here, on the caller's thread. Called from within a raise, it would wait for the
    // very thread it runs on.
    void Run(std::function<void()> raise)
    {
        std::unique_lock lock(mutex);
        job = std::move(raise);
        failure = nullptr;
        changed.notify_all();
        changed.wait(lock, [this] { return !job; });
        if (failure)
            std::rethrow_exception(std::exchange(failure, nullptr));
    }

private:
    void Loop()
    {
        std::unique_lock lock(mutex);
        while (true)
        {
            changed.wait(lock, [this] { return static_cast<bool>(job); });
            // Copied, not moved, because a job that is still set is what tells Run that the raise
            // is unfinished.
            const std::function<void()> raise = job;
            lock.unlock();
            std::exception_ptr error;
            // An exception that left the thread's function would end the process, so it is kept
            // for Run to throw again.
            try
            {
                raise();
            }
            catch (...)
            {
                error = std::current_exception();
            }
            lock.lock();
            // Both change under the lock, so once Run sees the job gone, the failure it reads
            // belongs to that job.
            failure = error;
            job = nullptr;
            changed.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> job;
    std::exception_ptr failure;
    // Declared last, so that the mutex, the condition and the job exist before Loop starts to use
    // them.
    std::thread thread;
};

/// The shown ad's card on the cover.
class AdNetworkStandIn::Screen final : public CoverScreen
{
public:
    explicit Screen(AdNetworkStandIn& network) : network(network) {}

    void Paint(Canvas& canvas) override
    {
        if (!network.show)
            return;
        const AdNetworkStandIn::Show& show = *network.show;
        const Vector2 screen = fizzmere::Screen::Size();
        const CardLayout layout(screen);
        const Color ink = Color::FromRgba(0x202020FF);
        canvas.Box(Rect::FromCenter({0, 0}, screen), Color::FromRgba(0x0B0B14F0));
        canvas.Box(layout.card, Color::FromRgba(0xF6F4EEFF));
        canvas.Box(Rect::FromPosition({layout.card.x, layout.card.YMax() - 8}, {layout.card.width, 8}),
                   show.kind == AdKind::Interstitial ? Color::FromRgba(0x3A6EA5FF) : Color::FromRgba(0xC0812AFF));
        canvas.Text(show.kind == AdKind::Interstitial ? "Advertisement" : "Rewarded video", layout.title, 30, ink,
                    true);
        canvas.Text(show.placement, layout.placement, 18, Color::FromRgba(0x606060FF));
        // A failing show gets neither countdown nor close button, since Advance takes it down by
        // itself.
        if (show.fails)
            return canvas.Text("The ad could not be shown", layout.countdown, 22, Color::FromRgba(0xA02020FF));

        const float total = show.kind == AdKind::Interstitial ? InterstitialSeconds : RewardedVideoSeconds;
        // Rounded up, so the count reaches 0 only when the time is over: 3.2 seconds into an
        // interstitial, 1.8 remain and the card says 2.
        const int left = static_cast<int>(std::ceil(std::max(0.f, total - show.seconds)));
        if (left > 0)
            canvas.Text(fmt::format("{} {}", show.kind == AdKind::Interstitial ? "Closes in" : "Reward in", left),
                        layout.countdown, 24, ink);
        if (!network.MayClose())
            return;
        canvas.Box(layout.closeButton, Color::FromRgba(0x2E7D32FF));
        canvas.Text("Close", layout.closeButton.Center(), 22, Color::White(), true);
    }

    // Compares the position directly with the layout, so it has to be measured from the screen's
    // centre, unlike the rectangle that CloseButton returns.
    void Tapped(Vector2 position) override
    {
        if (network.show && network.MayClose() && CardLayout(fizzmere::Screen::Size()).closeButton.Contains(position))
            network.Close();
    }

    // Does not ask MayClose, so Escape ends a video before its reward. A failing show is left
    // alone, because Close would report it as closed instead of failed.
    void KeyPressed(KeyCode key) override
    {
        if (key == KeyCode::Escape && network.show && !network.show->fails)
            network.Close();
    }

private:
    AdNetworkStandIn& network;
};

IAdNetwork& AdNetwork()
{
    return AdNetworkStandIn::Instance();
}

// The instance is never destroyed, since the callback thread and the frame step both keep using it
// until the process ends.
AdNetworkStandIn& AdNetworkStandIn::Instance()
{
    static auto& instance = *new AdNetworkStandIn();
    return instance;
}

// An unknown AD_FILL leaves both slots at their default, AdFill::Fill. The frame step is added
// here, so time runs for the network only from the first call of Instance.
AdNetworkStandIn::AdNetworkStandIn() : thread(new CallbackThread())
{
    const std::string fill = Settings::Get("AD_FILL", "fill");
    if (const std::optional<AdFill> named = AdFillNamed(fill))
        interstitial.fill = rewardedVideo.fill = *named;
    else
        EngineLog::Warning(fmt::format("AD_FILL is \"{}\", not one of fill, no-fill or fail-to-show", fill));
    Engine::AddFrameStep(FramePhase::Input, [this] { Tick(); });
}

// Affects a load that is still running too, because the fill is read when the load ends. An ad
// already on screen has left its slot and stays.
void AdNetworkStandIn::SetFill(AdKind kind, AdFill fill)
{
    Slot& slot = SlotOf(kind);
    slot.fill = fill;
    if (fill != AdFill::NoFill || !slot.ad)
        return;
    slot.ad.reset();
    if (kind != AdKind::RewardedVideo || isManualLoad)
        return;
    TellAvailability(false);
    // Starts the retries, so that a video turns up again once the fill is set back.
    FetchAutomatically();
}

std::optional<AdKind> AdNetworkStandIn::Showing() const
{
    return show ? std::optional(show->kind) : std::nullopt;
}

std::optional<Rect> AdNetworkStandIn::CloseButton() const
{
    if (!show || !MayClose())
        return std::nullopt;
    const Rect button = CardLayout(fizzmere::Screen::Size()).closeButton;
    // Moves the origin from the centre to the bottom left: on a 1080 by 1920 screen the corner
    // (-90, -156) becomes (450, 804).
    return Rect::FromPosition(button.Min() + fizzmere::Screen::Size() / 2.f, button.Size());
}

void AdNetworkStandIn::SetManualLoadRewardedVideo(bool manual)
{
    isManualLoad = manual;
    setUpCalls.push_back(fmt::format("manual load {}", manual));
}

void AdNetworkStandIn::SetConsent(bool consent)
{
    setUpCalls.push_back(fmt::format("consent {}", consent));
}

void AdNetworkStandIn::SetUserId(const std::string& userId)
{
    setUpCalls.push_back("user id " + userId);
}

// The map is walked in key order, so the same parameters give the same recorded text whatever
// order they were added in.
void AdNetworkStandIn::SetSegment(const std::map<std::string, std::string>& customParameters)
{
    std::string call = "segment";
    for (const auto& [key, value] : customParameters)
        call += fmt::format(" {}={}", key, value);
    setUpCalls.push_back(call);
    Later(0, [this] { Raise([this] { events.segmentReceived.Raise("stand-in"); }); });
}

// Takes effect when the frame step runs the action, not during the call. Once that has happened, a
// further Init is recorded and otherwise ignored.
void AdNetworkStandIn::Init(const std::string& appKey)
{
    setUpCalls.push_back("init " + appKey);
    if (isInitialized)
        return;
    Later(0, [this] {
        isInitialized = true;
        Raise([this] { events.sdkInitializationCompleted.Raise(); });
        if (!isManualLoad)
            FetchAutomatically();
    });
}

void AdNetworkStandIn::OnApplicationPause(bool paused)
{
    setUpCalls.push_back(fmt::format("pause {}", paused));
}

bool AdNetworkStandIn::IsInterstitialReady() const
{
    return interstitial.ad.has_value();
}

void AdNetworkStandIn::LoadInterstitial()
{
    Fetch(AdKind::Interstitial);
}

void AdNetworkStandIn::ShowInterstitial()
{
    StartShow(AdKind::Interstitial, "DefaultInterstitial");
}

void AdNetworkStandIn::ShowInterstitial(const std::string& placementName)
{
    StartShow(AdKind::Interstitial, placementName);
}

bool AdNetworkStandIn::IsRewardedVideoAvailable() const
{
    return rewardedVideo.ad.has_value();
}

bool AdNetworkStandIn::IsRewardedVideoPlacementCapped(const std::string& placementName) const
{
    return cappedPlacements.contains(placementName);
}

// Does nothing while the network fetches by itself; no callback tells the caller so.
void AdNetworkStandIn::LoadRewardedVideo()
{
    if (isManualLoad)
        Fetch(AdKind::RewardedVideo);
}

void AdNetworkStandIn::ShowRewardedVideo(const std::string& placementName)
{
    // Checked before the slot is touched, so a capped placement leaves the loaded video ready for
    // another one.
    if (IsRewardedVideoPlacementCapped(placementName))
        return FailShow(AdKind::RewardedVideo, {cappedCode, "Placement " + placementName + " is capped"}, {});
    StartShow(AdKind::RewardedVideo, placementName);
}

// Uses unscaled time, so a changed time scale does not slow ads down. The show advances before the
// actions run, so a show that an action starts gets its first time in the next frame.
void AdNetworkStandIn::Tick()
{
    seconds += Time::UnscaledDeltaTime();
    if (show)
        Advance(Time::UnscaledDeltaTime());

    // Actions that are due may add more, also due at once.
    while (true)
    {
        // Takes the first due action in the order added, not the one due earliest. The search
        // starts afresh each round, and the action is moved out and erased before it runs, because
        // running it may grow the list and invalidate iterators.
        const auto due = std::ranges::find_if(actions, [this](const auto& action) { return action.first <= seconds; });
        if (due == actions.end())
            return;
        const std::function<void()> action = std::move(due->second);
        actions.erase(due);
        EngineLog::Guard(action);
    }
}

// Stores the absolute time. A delay of 0 is due at once, so it runs in the current Tick if an
// action or Advance adds it, otherwise in the next.
void AdNetworkStandIn::Later(float delay, std::function<void()> action)
{
    actions.emplace_back(seconds + delay, std::move(action));
}

void AdNetworkStandIn::Raise(std::function<void()> raise)
{
    thread->Run(std::move(raise));
}

AdNetworkAdInfo AdNetworkStandIn::NewAd(AdKind kind)
{
    ++ads;
    const double revenue = kind == AdKind::Interstitial ? interstitialRevenue : rewardedVideoRevenue;
    return {
        .auctionId = fmt::format("stand-in-auction-{}", ads),
        .adUnit = std::string(AdUnitOf(kind)),
        .country = "DE",
        .ab = "A",
        .segmentName = "",
        .adNetwork = "stand-in",
        .instanceName = "Bidding",
        .instanceId = fmt::format("{}", kind == AdKind::Interstitial ? 1 : 2),
        .revenue = revenue,
        .precision = "BID",
        .lifetimeRevenue = std::nullopt,
        .encryptedCPM = "",
    };
}

// Answers through callbacks only, even when it fails for want of Init. A kind that is loading or
// already holds an ad gets no second load and no callback.
void AdNetworkStandIn::Fetch(AdKind kind)
{
    Slot& slot = SlotOf(kind);
    const bool isInterstitial = kind == AdKind::Interstitial;
    if (!isInitialized)
    {
        const AdNetworkError error{notInitializedCode, "The ad network is not initialised"};
        return Later(0, [this, isInterstitial, error] {
            Raise([this, isInterstitial, error] {
                isInterstitial ? events.interstitialLoadFailed.Raise(error)
                               : events.rewardedVideoLoadFailed.Raise(error);
            });
        });
    }
    if (slot.isLoading || slot.ad)
        return;
    slot.isLoading = true;
    Later(LoadSeconds, [this, kind, isInterstitial] {
        Slot& loading = SlotOf(kind);
        // Cleared before the raise, so a load asked for in answer to the result is not ignored.
        loading.isLoading = false;
        if (loading.fill == AdFill::NoFill)
        {
            const AdNetworkError error{noFillCode, "No fill"};
            return Raise([this, isInterstitial, error] {
                isInterstitial ? events.interstitialLoadFailed.Raise(error)
                               : events.rewardedVideoLoadFailed.Raise(error);
            });
        }
        // Stored before the raise, so the kind already counts as ready when its callback arrives.
        loading.ad = NewAd(kind);
        Raise([this, isInterstitial, ad = *loading.ad] {
            isInterstitial ? events.interstitialReady.Raise(ad) : events.rewardedVideoReady.Raise(ad);
        });
    });
}

// With no fill it tries again every LoadSeconds until a video comes. It shares the loading flag
// with Fetch, so the two never load a video at the same time.
void AdNetworkStandIn::FetchAutomatically()
{
    if (rewardedVideo.isLoading || rewardedVideo.ad)
        return;
    rewardedVideo.isLoading = true;
    Later(LoadSeconds, [this] {
        rewardedVideo.isLoading = false;
        // The mode may have changed to manual during the load, and then the result is dropped
        // without a callback.
        if (isManualLoad || rewardedVideo.ad)
            return;
        if (rewardedVideo.fill == AdFill::NoFill)
        {
            TellAvailability(false);
            return FetchAutomatically();
        }
        rewardedVideo.ad = NewAd(AdKind::RewardedVideo);
        TellAvailability(true);
    });
}

// Tells changes only. Nothing has been told at first, so the first answer goes out either way;
// after that, false, false, true raises two callbacks. Passing true needs a video in the slot,
// whose details are sent along.
void AdNetworkStandIn::TellAvailability(bool available)
{
    if (rewardedVideo.toldAvailable == available)
        return;
    rewardedVideo.toldAvailable = available;
    if (!available)
        return Raise([this] { events.rewardedVideoUnavailable.Raise(); });
    Raise([this, ad = *rewardedVideo.ad] { events.rewardedVideoAvailable.Raise(ad); });
}

void AdNetworkStandIn::StartShow(AdKind kind, std::string placement)
{
    Slot& slot = SlotOf(kind);
    if (show)
        return FailShow(kind, {showFailedCode, "Another ad is showing"}, slot.ad.value_or(AdNetworkAdInfo()));
    if (!slot.ad)
        return FailShow(kind, {noFillCode, "No ads to show"}, {});

    // Taking the ad out of the slot means it is shown once at most. The fill at this moment, not
    // at the load, decides whether the show fails. The show is set before the cover goes up,
    // because the screen paints from it.
    show = Show{kind, std::move(placement), *std::exchange(slot.ad, std::nullopt), slot.fill == AdFill::FailToShow};
    Activity::Cover(kind == AdKind::Interstitial ? "Advertisement" : "Rewarded video", New<Screen>(*this));
    // A failing show earns nothing and raises no opened callback; Advance reports it after
    // FailedShowSeconds.
    if (show->fails)
        return TellShownVideoGone();

    // Sums both kinds: one interstitial and one video make 0.0042 + 0.0125 = 0.0167. The ad itself
    // carries no lifetime figure, so the sum is written after the copy below.
    lifetimeRevenue += show->ad.revenue.value_or(0);
    AdNetworkImpressionData impression;
    static_cast<AdNetworkAdInfo&>(impression) = show->ad;
    impression.lifetimeRevenue = lifetimeRevenue;
    impression.placement = show->placement;
    impression.adFormat = std::string(AdUnitOf(kind));
    impression.mediationAdUnitName = kind == AdKind::Interstitial ? "Interstitial" : "Rewarded Video";
    impression.mediationAdUnitId = impression.instanceId;
    impression.allData =
        fmt::format(R"({{"auctionId":"{}","adUnit":"{}","placement":"{}","revenue":{}}})", impression.auctionId,
                    impression.adUnit, impression.placement, impression.revenue.value_or(0));
    Raise([this, kind, ad = show->ad, impression] {
        if (kind == AdKind::Interstitial)
        {
            events.interstitialOpened.Raise(ad);
            events.interstitialShowSucceeded.Raise(ad);
        }
        else
            events.rewardedVideoOpened.Raise(ad);
        events.impressionDataReady.Raise(impression);
    });
    TellShownVideoGone();
}

// Needs a current show, and comes after its ad has left the slot.
void AdNetworkStandIn::TellShownVideoGone()
{
    if (show->kind == AdKind::RewardedVideo && !isManualLoad)
        TellAvailability(false);
}

// Needs a current show. The reward is raised before the viewer's choice is looked at, so a watched
// video tells of its reward before it tells of closing. A skipping viewer closes after one second
// and gets none.
void AdNetworkStandIn::Advance(float frameSeconds)
{
    show->seconds += frameSeconds;
    if (show->fails)
    {
        if (show->seconds < FailedShowSeconds)
            return;
        // Emptied before uncovering, so whatever runs from there on finds no ad showing and may
        // start another.
        const Show failed = *std::exchange(show, std::nullopt);
        Activity::Uncover();
        if (failed.kind == AdKind::RewardedVideo && !isManualLoad)
            FetchAutomatically();
        // Only queued here, but Tick runs the due actions after Advance, so the callback still
        // comes in this frame.
        return FailShow(failed.kind, {showFailedCode, "The ad could not be shown"}, failed.ad);
    }
    if (show->kind == AdKind::RewardedVideo && !show->isRewarded && show->seconds >= RewardedVideoSeconds)
    {
        show->isRewarded = true;
        Raise([this, placement = AdNetworkPlacement{"Virtual Item", 1, show->placement}, ad = show->ad] {
            events.rewardedVideoRewarded.Raise(placement, ad);
        });
    }
    if ((viewer == AdViewer::Watches && MayClose()) || (viewer == AdViewer::Skips && show->seconds >= SkipSeconds))
        Close();
}

bool AdNetworkStandIn::MayClose() const
{
    return show && !show->fails &&
           show->seconds >= (show->kind == AdKind::Interstitial ? InterstitialSeconds : RewardedVideoSeconds) &&
           (show->kind == AdKind::Interstitial || show->isRewarded);
}

// Needs a current show but does not check MayClose, since Escape and the skipping viewer close
// early. The closed callback comes last, when the cover is gone and the next video is already
// loading.
void AdNetworkStandIn::Close()
{
    const Show closed = *std::exchange(show, std::nullopt);
    Activity::Uncover();
    if (closed.kind == AdKind::RewardedVideo && !isManualLoad)
        FetchAutomatically();
    Raise([this, closed] {
        closed.kind == AdKind::Interstitial ? events.interstitialClosed.Raise(closed.ad)
                                            : events.rewardedVideoClosed.Raise(closed.ad);
    });
}

// Queued, so that the call that asked for the show returns before its failure is told. The ad's
// details are empty if there was no ad to show.
void AdNetworkStandIn::FailShow(AdKind kind, AdNetworkError error, AdNetworkAdInfo ad)
{
    Later(0, [this, kind, error = std::move(error), ad = std::move(ad)] {
        Raise([this, kind, error, ad] {
            kind == AdKind::Interstitial ? events.interstitialShowFailed.Raise(error, ad)
                                         : events.rewardedVideoShowFailed.Raise(error, ad);
        });
    });
}

} // namespace fizzmere::platform
