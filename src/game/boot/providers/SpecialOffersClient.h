#pragma once

#include "popups/rewards/RewardItem.h"
#include "purchases/offers/OfferActivation.h"
#include "purchases/offers/OfferValidation.h"
#include "purchases/offers/RewardLayouts.h"
#include "purchases/offers/SpecialOfferFlow.h"

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
class SystemBuilder;
} // namespace fizzmere::foundation

namespace fizzmere::liveops {
class IFeatureSyncPoints;
}

namespace fizzmere::popups {
class RewardGrid;
}

namespace fizzmere::game {

/// The game's items as offers see them: coins apart, every other supported item a tile.
class SpecialOffersRewardInformationProvider : public purchases::offers::IRewardInformationProvider
{
public:
    static constexpr std::string_view CoinId = "Coin";
    static constexpr std::string_view UnlimitedLivesId = "UnlimitedLives";

    explicit SpecialOffersRewardInformationProvider(Ref<player_state::IInventoryService> inventory);

    Weak<popups::RewardItem> GetBoosterItemInstance(const player_state::ItemAmount& item) override;
    bool IsCoinItem(const player_state::ItemAmount& item) const override { return item.itemId == CoinId; }
    bool AnyCoinItem(const std::vector<player_state::ItemAmount>& items) const override;
    /// "Coin" is itself among the booster types.
    bool AnyBoosterItems(const std::vector<player_state::ItemAmount>& items) const override;
    bool AnyFeatureSpecificItem(const std::vector<player_state::ItemAmount>&) const override { return false; }
    /// The first coin entry's amount, as the number format of the player's language writes it.
    std::optional<std::string>
    GetFormattedCoinsAmount(const std::vector<player_state::ItemAmount>& items) const override;
    int GetAmountOfNonCoinsItems(const std::vector<player_state::ItemAmount>& items) const override;
    bool IsItemSupported(const player_state::ItemAmount& item) const override;
    bool IsPortrait() const override { return false; }

    static bool IsBoosterType(const std::string& itemId);

private:
    popups::RewardItemFactory rewardItems;
};

/// Brings the offers up to date whenever the feature list changes, a feature starts, the game returns to the
/// foreground, or the screen has faded to black.
class SpecialOfferActivationContext : public purchases::offers::ISpecialOfferActivationContext
{
public:
    SpecialOfferActivationContext(Ref<foundation::IApplicationLifeCycleEvents> lifeCycle,
                                  Ref<liveops::IFeatureManager> featureManager,
                                  Ref<liveops::IFeatureSyncPoints> syncPoints);

private:
    void Raise() { UpdateOffers.Raise(); }
    void RaiseForFeature(const Ref<liveops::ActivatedFeatureInstanceData>&) { UpdateOffers.Raise(); }

    Ref<foundation::IApplicationLifeCycleEvents> lifeCycle;
    Ref<liveops::IFeatureManager> featureManager;
    Ref<liveops::IFeatureSyncPoints> syncPoints;
};

/// Shows a bought offer's goods in the game's reward popup, titled "Purchase successful", until it closes.
class RewardAnimator : public purchases::offers::IRewardAnimator
{
public:
    Routine AnimateClaimingRewards(std::vector<player_state::ItemAmount> rewards) override;
};

/// The game's part of the offer's reward view: its reward grid.
class SpecialOfferRewardViewExtension : public Component, public purchases::offers::ISpecialOfferRewardViewExtention
{
public:
    void Initialize(const std::vector<player_state::ItemAmount>& rewards) override;
    Routine AnimateClaimRewards() override;

    static void Describe(TypeBuilder<SpecialOfferRewardViewExtension>& type);

private:
    Weak<popups::RewardGrid> rewardGrid;
};

/// The offers' reward information, reward animator and activation context.
foundation::SystemBuilder SpecialOffersClientSystemBuilder();

} // namespace fizzmere::game
