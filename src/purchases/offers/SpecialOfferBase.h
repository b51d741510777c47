#pragma once

#include "purchases/core/GameItems.h"
#include "purchases/offers/SpecialOfferMetaData.h"

#include <optional>
#include <string>
#include <string_view>

// Chooses which special offers may activate and show, at which place of the map.

namespace fizzmere {
class Texture;
}

namespace fizzmere::liveops {
class IFeatureManager;
class IFeatureTypeHandler;
} // namespace fizzmere::liveops

namespace fizzmere::purchases::offers {

inline constexpr std::string_view LogCategory = "SpecialOffers";

/// Offers live at one location of the map.
inline constexpr std::string_view DEFAULT_OFFER_LOCATION = "MapIdle";

/// Personalised offers: at most one of them is activated at a time.
inline constexpr std::string_view PersonalisedOfferPrefix = "smartoffer_";

/// Which kinds of candidate the selector may return; a flag set.
enum class SpecialOfferSelectorOptions
{
    None = 0,
    OfferWithDeferredPurchase = 1,
    ActivatableOffer = 2,
    ActivatedOffer = 4,
    All = 7,
};

constexpr SpecialOfferSelectorOptions operator|(SpecialOfferSelectorOptions a, SpecialOfferSelectorOptions b)
{
    return SpecialOfferSelectorOptions(int(a) | int(b));
}

constexpr bool HasOption(SpecialOfferSelectorOptions set, SpecialOfferSelectorOptions option)
{
    return (int(set) & int(option)) != 0;
}

/// One question to the selector.
struct SpecialOfferDTO
{
    std::string location = std::string(DEFAULT_OFFER_LOCATION);
    SpecialOfferSelectorOptions selectorOption = SpecialOfferSelectorOptions::All;
    /// When set, only this offer may be returned as activatable or activated.
    std::optional<std::string> featureInstanceId;
    /// Lets an activated offer through while the global cool-down runs.
    bool ignoreCooldown = false;
};

/// The texts of failed offer checks.
namespace ErrorMessages {
inline constexpr std::string_view NoRewards = "No rewards";
inline constexpr std::string_view InvalidIapIdentifier = "Invalid iapIdentifier";
inline constexpr std::string_view InvalidIapIdentifierForOldPrice = "Invalid iapIdentifier for old price";
inline constexpr std::string_view CoinPriceShouldNotBeNegative = "Coin price should not be negative";
inline constexpr std::string_view OnlyOneOfEachTypeIsAllowed = "Only one entry pr reward type is allowed";
inline constexpr std::string_view AmountShouldBeGreaterThanZero = "Amount should be greater than zero";
/// {0} is the item id.
inline constexpr std::string_view NotSupportedRewardItemTypeX = "Not supported reward itemType=({0})";
inline constexpr std::string_view PriceIsNull = "Price is null";
inline constexpr std::string_view AutomaticRewardLayoutNotSupportedInPortrait =
    "AutomaticRewardLayout is not supported in portrait";
} // namespace ErrorMessages

/// A picture named by its address, read from what was downloaded before.
class ITextureFromUrlLoader : public virtual Object
{
public:
    /// Never none: a picture that is not at hand is a blank 1 x 1 texture.
    virtual Ref<Texture> LoadTextureFromUrl(const std::string& url) = 0;
};

/// A handle on one offer instance. Handles are short-lived and hold only the id: every answer is read afresh from the
/// feature manager.
class ISpecialOfferBase : public virtual Object
{
public:
    /// "special-offer".
    virtual std::string GetSpecialOfferType() const = 0;
    virtual const std::string& FeatureInstanceId() const = 0;
    virtual void Initialize() = 0;
    virtual void Activate() = 0;
    virtual bool IsActivated() const = 0;
    virtual bool CanActivate() const = 0;
    /// 0 when the offer is not activated.
    virtual int GetLastShowingTimeStamp() const = 0;
    /// Days, hours, minutes and seconds, or "Ended".
    virtual std::string GetTimeLeft() const = 0;
    virtual bool IsValid() const = 0;
    /// Empty when valid; else the failed checks joined by " , ".
    virtual std::string GetValidationInfo() const = 0;
    virtual std::string GetAnalyticsId() const = 0;
    /// Marks the offer as shown now; nothing when it is not activated.
    virtual void SetLastShowingTimeStamp() = 0;
    virtual Ref<Texture> LoadTexture() = 0;
    virtual Ref<Texture> LoadButtonTexture() = 0;
    /// A purchase of this offer completed outside its flow and waits to be delivered.
    virtual bool PendingPurchaseExists() const = 0;
    /// Uses up one purchase, delivers the waiting one and saves.
    virtual void ConsumePendingPurchase() = 0;
    /// The rewards, then one "special-offer" item that records the purchase.
    virtual GameItemsPackage GetRewardsAsGameItemsPackage() const = 0;
    virtual std::string GetLocation() const = 0;
    virtual bool IsFree() const = 0;
    virtual int GetPriority() const = 0;
    virtual int GetLevelRequired() const = 0;
    virtual bool IsPersonalised() const = 0;
};

class ISpecialOfferValidator : public virtual Object
{
public:
    /// Empty when the offer is valid.
    virtual std::string ValidateOffer(const Ref<ISpecialOfferBase>& offer) = 0;
};

/// What every kind of offer shares. The feature manager holds all of its state.
class SpecialOfferBase : public virtual ISpecialOfferBase
{
public:
    SpecialOfferBase(Ref<liveops::IFeatureManager> featureManager, Ref<liveops::IFeatureTypeHandler> handler,
                     Ref<ISpecialOfferValidator> validator, std::string featureInstanceId);

    std::string GetSpecialOfferType() const override;
    const std::string& FeatureInstanceId() const override { return featureInstanceId; }
    void Initialize() override {}
    void Activate() override;
    bool IsActivated() const override;
    bool CanActivate() const override;
    int GetLastShowingTimeStamp() const override;
    std::string GetTimeLeft() const override;
    bool IsValid() const override { return GetValidationInfo().empty(); }
    std::string GetValidationInfo() const override;
    std::string GetAnalyticsId() const override;
    void SetLastShowingTimeStamp() override;
    std::string GetLocation() const override { return std::string(DEFAULT_OFFER_LOCATION); }
    int GetPriority() const override;
    int GetLevelRequired() const override;
    bool IsPersonalised() const override;

    /// None when the metadata has no overview.
    virtual std::optional<OfferOverviewBase> GetOverviewConfig() const = 0;

protected:
    /// The activated instance's record, else the available or scheduled one; none without either.
    Ref<liveops::FeatureData> GetFeatureData() const;
    /// None when the offer is not activated.
    Ref<liveops::ActivatedFeatureInstanceData> GetActivatedInstance() const;
    /// Stabilized seconds to the end of an activated offer; 0 otherwise.
    int GetSecondsLeft() const;

    Ref<liveops::IFeatureManager> featureManager;
    Ref<liveops::IFeatureTypeHandler> handler;
    Ref<ISpecialOfferValidator> validator;
    std::string featureInstanceId;
};

} // namespace fizzmere::purchases::offers
