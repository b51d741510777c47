/*
 * Checks whether an offer can be sold and shown, and returns the problems as text, where an empty
 * string means valid. The composite runs each registered validator on the offer; the internal
 * validator is one such check and leaves the price and reward rules to OfferValidator. Each level
 * collects its messages, empty ones included, and the formatter drops the empty ones and joins the
 * rest.
 */
#include "purchases/offers/OfferValidation.h"

#include "core/text/Format.h"
#include "core/text/Text.h"
#include "purchases/offers/SpecialOffer.h"
#include "purchases/store/InAppProduct.h"

#include <set>

namespace fizzmere::purchases::offers {

// For example, "", "A", "", "B" becomes "A , B", and a list of empty strings becomes "", which
// callers read as valid.
std::string ValidationResultsFormatter::FormatResults(const std::vector<std::string>& results) const
{
    std::vector<std::string> failed;
    for (const std::string& result : results)
        if (!result.empty())
            failed.push_back(result);
    return Join(failed, " , ");
}

OfferValidator::OfferValidator(Ref<IRewardInformationProvider> rewardInformation, Ref<iap::IProducts> products)
    : rewardInformation(std::move(rewardInformation)), products(std::move(products))
{}

// Only the argument that fits the type is looked at: the identifier for IAP, the coins for Coins,
// neither for Free.
std::string OfferValidator::ValidatePrice(const std::string& fullIAPIdentifier, int coins,
                                          SpecialOfferTypeEnum specialOfferType) const
{
    switch (specialOfferType)
    {
    case SpecialOfferTypeEnum::IAP:
        if (fullIAPIdentifier.empty())
            return std::string(ErrorMessages::PriceIsNull);
        // A well-formed identifier is not enough; the product list must know it.
        if (!products->GetProductFromIdentifier(fullIAPIdentifier))
            return std::string(ErrorMessages::InvalidIapIdentifier);
        return "";
    // Zero passes. A price text that could not be parsed arrives as -1 from SpecialOffer and fails
    // here.
    case SpecialOfferTypeEnum::Coins: return coins < 0 ? std::string(ErrorMessages::CoinPriceShouldNotBeNegative) : "";
    case SpecialOfferTypeEnum::Free: return "";
    }
    return "";
}

// Stops at the first problem. For each entry the duplicate check comes first, so a second entry of
// the same item with amount 0 is reported as a duplicate, not as a bad amount.
std::string OfferValidator::ValidateRewardTypes(const std::vector<player_state::ItemAmount>& rewards) const
{
    if (rewards.empty())
        return std::string(ErrorMessages::NoRewards);
    std::set<std::string> seen;
    for (const player_state::ItemAmount& reward : rewards)
    {
        // insert() gives false in second when the id is already in the set.
        if (!seen.insert(reward.itemId).second)
            return std::string(ErrorMessages::OnlyOneOfEachTypeIsAllowed);
        if (reward.amount < 1)
            return std::string(ErrorMessages::AmountShouldBeGreaterThanZero);
        if (!rewardInformation->IsItemSupported(reward))
            return Format(ErrorMessages::NotSupportedRewardItemTypeX, reward.itemId);
    }
    return "";
}

SpecialOfferInternalValidator::SpecialOfferInternalValidator(Ref<IRewardInformationProvider> rewardInformation,
                                                             Ref<IValidationResultsFormatter> formatter,
                                                             Ref<IOfferValidator> offerValidator,
                                                             Ref<iap::IProducts> products)
    : rewardInformation(std::move(rewardInformation)),
      formatter(std::move(formatter)),
      offerValidator(std::move(offerValidator)),
      products(std::move(products))
{}

// The two early returns guard what follows, which needs the wider interface and complete metadata.
// After them all checks run, so one result can name several problems.
std::string SpecialOfferInternalValidator::ValidateOffer(const Ref<ISpecialOfferBase>& base)
{
    const Ref<ISpecialOffer> offer = As<ISpecialOffer>(base);
    if (!offer)
        return "Not a special offer";
    const Ref<SpecialOfferMetaData> metaData = offer->GetMetaData();
    if (!metaData || !metaData->IsComplete())
        return "Incomplete metadata";

    std::vector<std::string> results{offerValidator->ValidateRewardTypes(offer->GetReward())};
    const SpecialOfferTypeEnum type = offer->GetType();
    // A free offer has no price to check, neither the current nor the old one.
    if (type != SpecialOfferTypeEnum::Free)
    {
        // The 0 for a store offer is a filler that ValidatePrice does not read for that type.
        results.push_back(offerValidator->ValidatePrice(
            offer->GetIAPIdentifierNow(), type == SpecialOfferTypeEnum::Coins ? offer->GetCoinPriceNow() : 0, type));
        const std::string before = offer->GetIAPIdentifierBefore();
        // An old price is optional, so an empty identifier passes; one that is given must be a
        // known product.
        results.push_back(before.empty() || products->GetProductFromIdentifier(before)
                              ? ""
                              : std::string(ErrorMessages::InvalidIapIdentifierForOldPrice));
    }
    if (rewardInformation->IsPortrait() && offer->UsesAutomaticRewardLayout())
        results.push_back(std::string(ErrorMessages::AutomaticRewardLayoutNotSupportedInPortrait));
    return formatter->FormatResults(results);
}

// Duplicates are kept: a validator registered twice runs twice and repeats its message.
void CompositeSpecialOfferValidator::Register(Ref<ISpecialOfferValidator> validator)
{
    validators.push_back(std::move(validator));
}

std::string CompositeSpecialOfferValidator::ValidateOffer(const Ref<ISpecialOfferBase>& offer)
{
    std::vector<std::string> results;
    // A failure does not stop the loop. Results "X , Y" and "Z" come out as "X , Y , Z".
    for (const auto& validator : validators)
        results.push_back(validator->ValidateOffer(offer));
    return formatter->FormatResults(results);
}

} // namespace fizzmere::purchases::offers
