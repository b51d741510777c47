/*
 * Collects the offers that exist at the moment and picks at most one of them for a request. The
 * feature manager supplies ids, the factory turns them into offer handles, and the selector
 * narrows the valid ones by location and then by the request's options in a fixed order. Priority,
 * the personalised rule and the level rule decide which offer may be activated, while the
 * cool-down affects only offers already activated. The cool-down time is kept in the offer type's
 * custom data, not in the cool-down object. Selecting an offer does not start the cool-down; that
 * takes a separate call to Reset().
 */
#include "purchases/offers/SpecialOfferSelection.h"

#include "game/boot/providers/MainLevelsAdaptor.h"
#include "liveops/features/IFeatureManager.h"
#include "purchases/offers/SpecialOffersHandler.h"
#include "runtime/logging/Log.h"

#include <algorithm>

namespace fizzmere::purchases::offers {

void DefaultInvalidOfferHandler::Handle(const Ref<ISpecialOfferBase>& offer)
{
    // The text is passed as a lambda, which leaves building it to the logger.
    runtime::Log::Error(LogCategory, [&] {
        return "Offer=" + offer->FeatureInstanceId() + " is not valid. Info = " + offer->GetValidationInfo();
    });
}

AvailableSpecialOffers::AvailableSpecialOffers(Ref<liveops::IFeatureManager> featureManager,
                                               Ref<ISpecialOffersHandler> handler, Ref<ISpecialOfferFactory> factory,
                                               Ref<IInvalidOfferHandler> invalidOfferHandler)
    : featureManager(std::move(featureManager)),
      handler(std::move(handler)),
      factory(std::move(factory)),
      invalidOfferHandler(std::move(invalidOfferHandler))
{}

std::vector<std::string> AvailableSpecialOffers::GetOfferIds() const
{
    std::vector<std::string> ids;
    for (const auto& instance : featureManager->GetActivatedFeatures(handler))
        ids.push_back(instance->Id());

    // An ended offer is never activated again, and metadata newer than the handler's cannot be read.
    const std::vector<std::string> deactivated = featureManager->GetDeactivatedFeatureIds();
    for (const auto& feature : featureManager->GetAvailableFeatures(handler))
    {
        // With A activated, A, B and C available and C deactivated, the result is A, B. The
        // version test covers only this loop, so an activated instance stays listed whatever its
        // metadata version. Because ids grows as the loop runs, an id that appears twice among the
        // available features is also added once.
        const std::string& id = feature->Id();
        if (feature->metaVersion <= handler->MetaDataVersion() && std::ranges::find(ids, id) == ids.end() &&
            std::ranges::find(deactivated, id) == deactivated.end())
            ids.push_back(id);
    }
    return ids;
}

SpecialOffers AvailableSpecialOffers::GetAllOffers()
{
    SpecialOffers offers;
    // No validation happens here, so invalid offers stay in the list and the invalid-offer handler
    // is not called. The personalised rule relies on that to see every activated offer.
    for (const std::string& id : GetOfferIds())
        offers.push_back(factory->Create(id));
    return offers;
}

SpecialOffers AvailableSpecialOffers::GetValidOffers()
{
    SpecialOffers offers;
    for (const std::string& id : GetOfferIds())
    {
        // The handle is moved away only on the valid branch, so the handler still receives a
        // filled one.
        Ref<ISpecialOfferBase> offer = factory->Create(id);
        if (offer->IsValid())
            offers.push_back(std::move(offer));
        else
            invalidOfferHandler->Handle(offer);
    }
    return offers;
}

SpecialOffers SpecialOffersSorter::Sort(const SpecialOffers& offers)
{
    SpecialOffers sorted = offers;
    // The comparison has to be strict, since >= would break the ordering that the sort requires.
    // Priorities 5, 9, 5 become 9, 5, 5, with the two fives in their original order.
    std::ranges::stable_sort(sorted, [](const Ref<ISpecialOfferBase>& a, const Ref<ISpecialOfferBase>& b) {
        return a->GetPriority() > b->GetPriority();
    });
    return sorted;
}

SpecialOffersGlobalCoolDown::SpecialOffersGlobalCoolDown(Ref<liveops::IFeatureManager> featureManager,
                                                         Ref<ISpecialOffersHandler> handler,
                                                         Ref<runtime::IConfigGetter<SpecialOffersConfig>> config)
    : featureManager(std::move(featureManager)), handler(std::move(handler)), config(std::move(config))
{}

// The result can be null, and both callers test for it.
Ref<SpecialOfferCustomData> SpecialOffersGlobalCoolDown::CustomData() const
{
    return featureManager->GetFeatureTypeCustomData<SpecialOfferCustomData>(handler);
}

bool SpecialOffersGlobalCoolDown::IsCoolingDown() const
{
    const auto section = config->Get();
    const std::int64_t coolDown = section ? section->globalCooldown : 0;
    // The sum is made in 64 bits, so a late time stamp plus a long cool-down does not overflow an
    // int. With a stored time of 1000 and a cool-down of 60, time 1060 is still cooling down and
    // 1061 is not. A missing record or section counts as 0.
    return featureManager->ServerTime() <= std::int64_t(GetCoolDownTimeStamp()) + coolDown;
}

void SpecialOffersGlobalCoolDown::Reset()
{
    // Without a custom data record nothing is stored, so no cool-down begins.
    if (const auto data = CustomData())
        data->globalCooldownTimestamp = featureManager->ServerTime();
}

int SpecialOffersGlobalCoolDown::GetCoolDownTimeStamp() const
{
    const auto data = CustomData();
    return data ? data->globalCooldownTimestamp : 0;
}

bool PersonalisedOffersActivation::CanActivate(const Ref<ISpecialOfferBase>& offer, const SpecialOffers& allOffers)
{
    if (!offer->IsPersonalised())
        return true;
    // The offer itself is not excluded: if it were in the list and activated, it would block
    // itself. The selector avoids this by skipping activated offers before it asks.
    return std::ranges::none_of(
        allOffers, [](const Ref<ISpecialOfferBase>& other) { return other->IsActivated() && other->IsPersonalised(); });
}

SpecialOfferSelector::SpecialOfferSelector(Ref<IAvailableSpecialOffers> availableOffers,
                                           Ref<ISpecialOffersGlobalCoolDown> coolDown, Ref<ISpecialOffersSorter> sorter,
                                           Ref<game::IMainLevels> mainLevels,
                                           Ref<runtime::IConfigGetter<SpecialOffersConfig>> config,
                                           Ref<IPersonalisedOffersActivation> personalisedOffers)
    : availableOffers(std::move(availableOffers)),
      coolDown(std::move(coolDown)),
      sorter(std::move(sorter)),
      mainLevels(std::move(mainLevels)),
      config(std::move(config)),
      personalisedOffers(std::move(personalisedOffers))
{}

Ref<ISpecialOfferBase> SpecialOfferSelector::GetOffer(const SpecialOfferDTO& request)
{
    SpecialOffers offers;
    // The returned list is a temporary that lives as long as this loop, so its handles can be
    // moved out instead of copied.
    for (Ref<ISpecialOfferBase>& offer : availableOffers->GetValidOffers())
        if (offer->GetLocation() == request.location)
            offers.push_back(std::move(offer));
    if (offers.empty())
        return nullptr;

    // Takes the first match in list order. Priority, the cool-down and a requested instance id
    // play no part in this step.
    if (HasOption(request.selectorOption, SpecialOfferSelectorOptions::OfferWithDeferredPurchase))
        for (const auto& offer : offers)
            if (offer->PendingPurchaseExists())
                return offer;
    // A miss falls through to the next option. A request with both remaining options therefore
    // prefers activating a new offer to showing a running one, and the new one is not held back by
    // the cool-down.
    if (HasOption(request.selectorOption, SpecialOfferSelectorOptions::ActivatableOffer))
        if (auto offer = GetActivatableOffer(offers, request))
            return offer;
    if (HasOption(request.selectorOption, SpecialOfferSelectorOptions::ActivatedOffer))
        if (auto offer = GetActivatedOffer(offers, request))
            return offer;
    return nullptr;
}

Ref<ISpecialOfferBase> SpecialOfferSelector::GetActivatableOffer(const SpecialOffers& offers,
                                                                 const SpecialOfferDTO& request)
{
    // Filled when the first personalised candidate turns up and reused for the rest of the loop,
    // because each GetAllOffers() call creates every handle anew. Unlike offers, it covers all
    // locations and includes invalid offers, so an activated personalised offer at another
    // location blocks too.
    std::optional<SpecialOffers> allOffers;
    for (const auto& offer : sorter->Sort(offers))
    {
        if (offer->IsActivated() || !offer->CanActivate())
            continue;
        if (offer->IsPersonalised())
        {
            if (!allOffers)
                allOffers = availableOffers->GetAllOffers();
            if (!personalisedOffers->CanActivate(offer, *allOffers))
                continue;
        }
        if (!PassesLevelRule(offer))
            continue;
        // An id in the request only narrows the choice: the named offer must still pass all the
        // rules above.
        if (request.featureInstanceId && offer->FeatureInstanceId() != *request.featureInstanceId)
            continue;
        return offer;
    }
    return nullptr;
}

Ref<ISpecialOfferBase> SpecialOfferSelector::GetActivatedOffer(const SpecialOffers& offers,
                                                               const SpecialOfferDTO& request) const
{
    Ref<ISpecialOfferBase> found;
    for (const auto& offer : offers)
    {
        if (!offer->IsActivated())
            continue;
        // A requested id ends the search at its match. Otherwise the smallest last-showing time
        // wins: 300, 0, 120 picks the 0, and on a tie the earlier offer stays because the
        // comparison is strict.
        if (request.featureInstanceId)
        {
            if (offer->FeatureInstanceId() == *request.featureInstanceId)
            {
                found = offer;
                break;
            }
        }
        else if (!found || offer->GetLastShowingTimeStamp() < found->GetLastShowingTimeStamp())
            found = offer;
    }
    // The cool-down withholds the chosen offer altogether; no other offer is tried in its place.
    if (found && (request.ignoreCooldown || !coolDown->IsCoolingDown()))
        return found;
    return nullptr;
}

bool SpecialOfferSelector::PassesLevelRule(const Ref<ISpecialOfferBase>& offer) const
{
    // Adding 1 turns the index into a level number: index 9 means level 10, so a required level of
    // 10 passes and 11 does not.
    const int unlockedLevelNumber = mainLevels->GetFarthestUnlockedLevelIndex() + 1;
    const int levelRequired = offer->GetLevelRequired();
    if (levelRequired >= 1)
        return levelRequired <= unlockedLevelNumber;
    // Reached when the offer's own level is 0 or less. Without a configuration section the minimum
    // is 0.
    const auto section = config->Get();
    return unlockedLevelNumber >= (section ? section->minimumLevel : 0);
}

} // namespace fizzmere::purchases::offers
