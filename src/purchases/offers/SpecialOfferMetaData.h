#pragma once

#include "core/math/Color.h"
#include "liveops/features/FeatureInstanceData.h"
#include "player_state/inventory/ItemAmount.h"

#include <optional>
#include <string>
#include <vector>

// What a special offer is made of, and the configuration that all of them share.

namespace fizzmere::purchases::offers {

enum class SpecialOfferTypeEnum
{
    IAP = 0,
    Coins = 1,
    Free = 2,
};

/// Which of the two offer views shows the offer.
enum class SpecialOfferTemplate
{
    PricePositionToTheRight = 0,
    PricePositionOnBuyButton = 1,
};

/// "IAP", "Coins" or "Free"; the number for a value outside the enumeration.
std::string ToString(SpecialOfferTypeEnum type);
std::string ToString(SpecialOfferTemplate offerTemplate);

/// The section "SpecialOffersConfig".
struct SpecialOffersConfig
{
    /// Seconds that automatic showings wait after any offer was shown.
    int globalCooldown = 0;
    /// The level number that must be unlocked before an offer without a level of its own may activate.
    int minimumLevel = 0;
    /// None: no expiry reminders.
    std::optional<liveops::FeatureNotificationSettings> featureNotificationSettings;
};

/// How one label of the offer view differs from its template.
struct LabelConfig
{
    bool overrideColor = false;
    Color labelColor;
    /// Also switches the outline on.
    bool overrideStrokeColor = false;
    Color strokeColor;
    bool enableShadow = false;
};

struct SpecialOfferNewPrice : LabelConfig
{
    /// Store offers: the product id without the app's prefix.
    std::optional<std::string> iapPriceNow;
    /// Coin offers: decimal digits.
    std::optional<std::string> coinPriceNow;
};

struct SpecialOfferOldPrice : LabelConfig
{
    /// Store offers: the product whose price is shown crossed out, without the prefix.
    std::optional<std::string> iapPriceBefore;
    /// Coin offers: shown as it is.
    std::optional<std::string> coinPriceBefore;
    /// Coin offers: a product whose store price is shown instead of coinPriceBefore.
    std::optional<std::string> coinPriceBeforeAsIAP;
};

struct SpecialOfferDiscount : LabelConfig
{
    /// The percentage without the sign.
    std::optional<std::string> priceReduction;
};

struct SpecialOfferTimer : LabelConfig
{
    bool showLabel = false;
};

struct SpecialOfferBuyNow : LabelConfig
{
    bool showLabel = false;
};

struct SpecialOfferPurchaseCount : LabelConfig
{
    /// How often the offer may be bought; 1 or more also shows the counter.
    int amount = 0;
};

struct OfferOverviewBase
{
    /// Names the offer in analytics and purchase tags.
    std::optional<std::string> analyticsId;
    std::optional<std::string> notificationDisplayName;
    /// A level number; 0 or less leaves it to SpecialOffersConfig::minimumLevel.
    int levelRequired = 0;
    /// Higher activates first.
    int priority = 0;
};

struct SpecialOfferOverview : OfferOverviewBase
{
    SpecialOfferTypeEnum specialOfferType = SpecialOfferTypeEnum::IAP;
    SpecialOfferTemplate specialOfferTemplate = SpecialOfferTemplate::PricePositionToTheRight;
    bool showDismissButton = false;
    std::optional<std::string> textureURL;
    /// The side-map button's picture; SideMapButtonTextureURL() is its second name.
    std::optional<std::string> buttonTextureURL;

    const std::optional<std::string>& SideMapButtonTextureURL() const { return buttonTextureURL; }
};

struct SpecialOfferRewards
{
    bool automaticRewardLayout = true;
    std::vector<player_state::ItemAmount> reward;
};

/// What the backend says of one "special-offer" instance. Its users expect all eight records.
class SpecialOfferMetaData : public liveops::FeatureMetaData
{
public:
    /// True when all eight records are present.
    bool IsComplete() const;

    std::optional<SpecialOfferOverview> overview;
    std::optional<SpecialOfferNewPrice> newPrice;
    std::optional<SpecialOfferOldPrice> oldPrice;
    std::optional<SpecialOfferDiscount> discount;
    std::optional<SpecialOfferTimer> timer;
    std::optional<SpecialOfferBuyNow> buyNow;
    std::optional<SpecialOfferPurchaseCount> purchaseCount;
    std::optional<SpecialOfferRewards> rewards;
    /// The top-level "TextureURL" that older clients read; this game never does.
    std::optional<std::string> backwardsCompatibility;
};

/// The offer type's one record, kept by the feature manager.
class SpecialOfferCustomData : public liveops::FeatureTypeCustomData
{
public:
    /// Duplicates are kept.
    void AddPendingPurchase(const std::string& featureInstanceId);
    bool HasPendingPurchase(const std::string& featureInstanceId) const;
    /// The first occurrence.
    void RemovePendingPurchase(const std::string& featureInstanceId);

    /// Server seconds of the last showing of any offer.
    int globalCooldownTimestamp = 0;
    /// Offers bought whose purchase the offer flow has not yet delivered.
    std::vector<std::string> pendingPurchases;
};

class SpecialOfferInstanceCustomDataBase : public liveops::FeatureInstanceCustomData
{
public:
    /// Server seconds of the offer's last showing.
    int didShowTimeStamp = 0;
};

/// One activated offer's record.
class SpecialOfferInstanceCustomData : public SpecialOfferInstanceCustomDataBase
{
public:
    int purchasesLeft = 0;
};

void RegisterSpecialOfferDataTypes(TypeModule& module);

} // namespace fizzmere::purchases::offers
