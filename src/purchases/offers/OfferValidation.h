#pragma once

#include "engine/scene/SceneObject.h"
#include "purchases/offers/SpecialOfferBase.h"

#include <vector>

namespace fizzmere::popups {
class RewardItem;
}

namespace fizzmere::purchases::iap {
class IProducts;
}

namespace fizzmere::purchases::offers {

/// What the game says of the items an offer may hold.
class IRewardInformationProvider : public virtual Object
{
public:
    /// A tile for the item, in no parent yet.
    virtual Weak<popups::RewardItem> GetBoosterItemInstance(const player_state::ItemAmount& item) = 0;
    virtual bool IsCoinItem(const player_state::ItemAmount& item) const = 0;
    virtual bool AnyCoinItem(const std::vector<player_state::ItemAmount>& items) const = 0;
    virtual bool AnyBoosterItems(const std::vector<player_state::ItemAmount>& items) const = 0;
    virtual bool AnyFeatureSpecificItem(const std::vector<player_state::ItemAmount>& items) const = 0;
    /// None without a coin entry.
    virtual std::optional<std::string>
    GetFormattedCoinsAmount(const std::vector<player_state::ItemAmount>& items) const = 0;
    virtual int GetAmountOfNonCoinsItems(const std::vector<player_state::ItemAmount>& items) const = 0;
    virtual bool IsItemSupported(const player_state::ItemAmount& item) const = 0;
    virtual bool IsPortrait() const = 0;
};

class IValidationResultsFormatter : public virtual Object
{
public:
    /// The texts that are not empty, joined by " , "; empty when none is.
    virtual std::string FormatResults(const std::vector<std::string>& results) const = 0;
};

class ValidationResultsFormatter : public IValidationResultsFormatter
{
public:
    std::string FormatResults(const std::vector<std::string>& results) const override;
};

class IOfferValidator : public virtual Object
{
public:
    /// Empty when the price is sound for the type.
    virtual std::string ValidatePrice(const std::string& fullIAPIdentifier, int coins,
                                      SpecialOfferTypeEnum specialOfferType) const = 0;
    /// The first failed check of the list, or empty.
    virtual std::string ValidateRewardTypes(const std::vector<player_state::ItemAmount>& rewards) const = 0;
};

class OfferValidator : public IOfferValidator
{
public:
    OfferValidator(Ref<IRewardInformationProvider> rewardInformation, Ref<iap::IProducts> products);

    std::string ValidatePrice(const std::string& fullIAPIdentifier, int coins,
                              SpecialOfferTypeEnum specialOfferType) const override;
    std::string ValidateRewardTypes(const std::vector<player_state::ItemAmount>& rewards) const override;

private:
    Ref<IRewardInformationProvider> rewardInformation;
    Ref<iap::IProducts> products;
};

/// The offer's own checks: rewards, prices and layout.
class SpecialOfferInternalValidator : public ISpecialOfferValidator
{
public:
    SpecialOfferInternalValidator(Ref<IRewardInformationProvider> rewardInformation,
                                  Ref<IValidationResultsFormatter> formatter, Ref<IOfferValidator> offerValidator,
                                  Ref<iap::IProducts> products);

    /// An offer that is no ISpecialOffer, or has no metadata, is invalid.
    std::string ValidateOffer(const Ref<ISpecialOfferBase>& offer) override;

private:
    Ref<IRewardInformationProvider> rewardInformation;
    Ref<IValidationResultsFormatter> formatter;
    Ref<IOfferValidator> offerValidator;
    Ref<iap::IProducts> products;
};

class ISpecialOfferValidatorRegistry : public virtual Object
{
public:
    virtual void Register(Ref<ISpecialOfferValidator> validator) = 0;
};

/// Runs every registered validator, in the order of registration.
class CompositeSpecialOfferValidator : public ISpecialOfferValidator, public ISpecialOfferValidatorRegistry
{
public:
    explicit CompositeSpecialOfferValidator(Ref<IValidationResultsFormatter> formatter)
        : formatter(std::move(formatter))
    {}

    void Register(Ref<ISpecialOfferValidator> validator) override;
    std::string ValidateOffer(const Ref<ISpecialOfferBase>& offer) override;

private:
    Ref<IValidationResultsFormatter> formatter;
    std::vector<Ref<ISpecialOfferValidator>> validators;
};

} // namespace fizzmere::purchases::offers
