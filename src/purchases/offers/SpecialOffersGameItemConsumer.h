#pragma once

#include "purchases/core/GameItemsDistributor.h"

namespace fizzmere::liveops {
class IFeatureManager;
}

namespace fizzmere::player_state {
class IUserSettings;
}

namespace fizzmere::purchases::offers {

class ISpecialOffersHandler;

/// Records, for the domain "special-offer", every offer purchase that the shop distributes: the offer flow delivers it
/// when it shows the offer.
class SpecialOffersGameItemConsumer : public IGameItemConsumer
{
public:
    SpecialOffersGameItemConsumer(Ref<liveops::IFeatureManager> featureManager, Ref<ISpecialOffersHandler> handler,
                                  Ref<player_state::IUserSettings> userSettings);

    std::string DomainId() const override;
    /// Saves at once, so that the write that confirms a store purchase holds it.
    bool TryConsumeGameItem(const GameItemAmount& item, const std::optional<std::string>& descriptionOfOrigin) override;

private:
    Ref<liveops::IFeatureManager> featureManager;
    Ref<ISpecialOffersHandler> handler;
    Ref<player_state::IUserSettings> userSettings;
};

} // namespace fizzmere::purchases::offers
