/*
 * Turns a distributed offer purchase into a pending entry in the special offers' type-wide data.
 * The domain id comes from the handler, so the distribution and the feature use one name.
 */
#include "purchases/offers/SpecialOffersGameItemConsumer.h"

#include "liveops/features/IFeatureManager.h"
#include "player_state/settings/IUserSettings.h"
#include "purchases/offers/SpecialOffersHandler.h"

namespace fizzmere::purchases::offers {

SpecialOffersGameItemConsumer::SpecialOffersGameItemConsumer(Ref<liveops::IFeatureManager> featureManager,
                                                             Ref<ISpecialOffersHandler> handler,
                                                             Ref<player_state::IUserSettings> userSettings)
    : featureManager(std::move(featureManager)), handler(std::move(handler)), userSettings(std::move(userSettings))
{}

std::string SpecialOffersGameItemConsumer::DomainId() const
{
    return handler->FeatureType();
}

bool SpecialOffersGameItemConsumer::TryConsumeGameItem(const GameItemAmount& item, const std::optional<std::string>&)
{
    const auto data = featureManager->GetFeatureTypeCustomData<SpecialOfferCustomData>(handler);
    // Without data to record in, the item is reported as not consumed and nothing is saved.
    if (!data)
        return false;
    data->AddPendingPurchase(item.id.item.value_or(""));
    // The entry must be added before this call, or the save would miss it.
    userSettings->SaveLocalSettings();
    return true;
}

} // namespace fizzmere::purchases::offers
