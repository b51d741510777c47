#pragma once

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::ads {

/// The ad rules, both presenters and the ad analytics. Providers register with the presenters later.
foundation::SystemBuilder AdsSystemComposer();

/// The game's progression and its wish for ads, as the ad modules ask for them.
foundation::SystemBuilder AdsProviderSystemComposer();

foundation::SystemBuilder InterstitialControllerSystemComposer();

/// Lets the shop sell items whose price is a watched video.
foundation::SystemBuilder RewardedVideoPurchasingSystemComposer();

} // namespace fizzmere::ads
