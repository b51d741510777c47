/*
 * Checks which offer the selector picks for a request, and what an update activates, ends and
 * logs. Tests that call ListenToUpdates let the context's updates drive the activator and the
 * deactivator; the others work without that listener, so nothing is activated there except by
 * hand. Outcomes hang on fixture state that a test sets first: the server time, the cool-down, the
 * farthest level and the offers' showing stamps.
 */
#include "liveops/features/FeatureManager.h"
#include "tests/purchases/offers/SpecialOffersFixture.h"

namespace fizzmere::purchases::offers {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SpecialOfferSelectionTest : public SpecialOffersFixture
{
protected:
    // A required level of 0 leaves the offer to the configured minimum level.
    static OfferTerms Priority(int priority, int levelRequired = 0)
    {
        OfferTerms terms;
        terms.priority = priority;
        terms.levelRequired = levelRequired;
        return terms;
    }

    static SpecialOfferDTO Request(SpecialOfferSelectorOptions options, std::optional<std::string> id = std::nullopt)
    {
        SpecialOfferDTO request;
        request.selectorOption = options;
        request.featureInstanceId = std::move(id);
        return request;
    }

    std::string Selected(const SpecialOfferDTO& request)
    {
        const auto offer = selector->GetOffer(request);
        return offer ? offer->FeatureInstanceId() : "none";
    }

    // The assertion ends only this helper, not the calling test. Priority, level and validity do
    // not stand in the way here.
    void Activate(const std::string& id)
    {
        ASSERT_TRUE(manager->ActivateFeature(handler, manager->GetFeature(handler, id))) << id;
    }

    // Writes the stamp directly, since SetLastShowingTimeStamp takes the current server time. The
    // offer must be activated first, because the result of the lookup is dereferenced at once.
    void ShownAt(const std::string& id, int timeStamp)
    {
        Cast<SpecialOfferInstanceCustomData>(manager->GetActivatedFeature(handler, id)->GetCustomInstanceData())
            ->didShowTimeStamp = timeStamp;
    }

    std::vector<std::string> LoggedIds(std::string_view eventName) const
    {
        std::vector<std::string> ids;
        for (const auto& event : offerEvents->events)
            if (event.name == eventName)
                ids.push_back(event.Get("FeatureInstanceId").ToString());
        return ids;
    }
};

TEST_F(SpecialOfferSelectionTest, WithoutOffersNothingIsSelectedOrLogged)
{
    ListenToUpdates();
    Receive({});
    EXPECT_EQ(Selected(Request(SpecialOfferSelectorOptions::All)), "none");
    EXPECT_THAT(OfferEvents(), IsEmpty());
    EXPECT_THAT(invalidOffers->ids, IsEmpty());
}

// An activation raises UpdateOffers itself, so p2 is activated while the activation of p3 is still
// under way, and p1 within that of p2. Each event is logged once its own activation returns, which
// puts the innermost, p1, first.
TEST_F(SpecialOfferSelectionTest, OneUpdateActivatesEveryOfferHighestFirstAndLogsThemInReverse)
{
    ListenToUpdates();
    Receive({Offer("p1", Priority(1)), Offer("p3", Priority(3)), Offer("p2", Priority(2))});
    EXPECT_THAT(Activated(), ElementsAre("p3", "p2", "p1"));
    EXPECT_THAT(LoggedIds("specialOfferActivated"), ElementsAre("p1", "p2", "p3"));

    const auto& event = offerEvents->Last("specialOfferActivated");
    EXPECT_EQ(event.Get("SpecialOfferType").ToString(), "special-offer");
    EXPECT_EQ(event.Get("AnalyticsId").ToString(), "offer");
    EXPECT_EQ(event.Get("Location").ToString(), "MapIdle");
    // The epoch stands for a cool-down stamp of 0: activating is not showing, so nothing has been
    // stamped.
    EXPECT_EQ(event.Get("GlobalCooldownTimestamp").Get<DateTime>(), DateTime::UnixEpoch());
}

TEST_F(SpecialOfferSelectionTest, TheHighestPriorityActivatesFirstAndEqualPrioritiesKeepTheirOrder)
{
    Receive({Offer("low", Priority(5)), Offer("high", Priority(9))});
    EXPECT_EQ(Selected(Request(SpecialOfferSelectorOptions::ActivatableOffer)), "high");

    // Replaces the first list: "high" with its 9 is gone, so b wins with 7. In the sorted list b
    // and d come before a and c, which have 4, and each pair keeps its received order.
    Receive({Offer("a", Priority(4)), Offer("b", Priority(7)), Offer("c", Priority(4)), Offer("d", Priority(7))});
    std::vector<std::string> sorted;
    for (const auto& offer : SpecialOffersSorter().Sort(available->GetAllOffers()))
        sorted.push_back(offer->FeatureInstanceId());
    EXPECT_THAT(sorted, ElementsAre("b", "d", "a", "c"));
    EXPECT_EQ(Selected(Request(SpecialOfferSelectorOptions::ActivatableOffer)), "b");
    EXPECT_EQ(Selected(Request(SpecialOfferSelectorOptions::ActivatableOffer, "c")), "c");
}

// The level is the index plus one. Index 10 is level 11, too low for both; 11 is level 12 and
// opens at12, whose own level overrides the minimum of 20; 18 is level 19 and changes nothing; 19
// is level 20, where the other offer opens and wins with priority 2.
TEST_F(SpecialOfferSelectionTest, AnOfferWaitsForItsLevelOrElseForTheMinimumLevel)
{
    config->section.minimumLevel = 20;
    Receive({Offer("at12", Priority(1, 12)), Offer("minimum", Priority(2))});
    struct Case
    {
        int farthestIndex;
        std::string selected;
    };
    for (const Case& test : {Case{10, "none"}, {11, "at12"}, {18, "at12"}, {19, "minimum"}})
    {
        SCOPED_TRACE(test.farthestIndex);
        levels->farthestIndex = test.farthestIndex;
        EXPECT_EQ(Selected(Request(SpecialOfferSelectorOptions::ActivatableOffer)), test.selected);
    }
}

TEST_F(SpecialOfferSelectionTest, TheCoolDownWithholdsActivatedOffersUpToAndIncludingItsLastSecond)
{
    config->section.globalCooldown = 3600;
    Receive({Offer("shown")});
    Activate("shown");
    coolDown->Reset();
    EXPECT_EQ(coolDown->GetCoolDownTimeStamp(), Now);

    SpecialOfferDTO ignoring = Request(SpecialOfferSelectorOptions::ActivatedOffer);
    ignoring.ignoreCooldown = true;
    EXPECT_EQ(Selected(ignoring), "shown");

    // Exactly 3600 seconds after the stamp still counts as cooling down; the next second is the
    // first free one.
    SetServerTime(Now + 3600);
    EXPECT_TRUE(coolDown->IsCoolingDown());
    EXPECT_EQ(Selected(Request(SpecialOfferSelectorOptions::ActivatedOffer)), "none");
    SetServerTime(Now + 3601);
    EXPECT_FALSE(coolDown->IsCoolingDown());
    EXPECT_EQ(Selected(Request(SpecialOfferSelectorOptions::ActivatedOffer)), "shown");
}

TEST_F(SpecialOfferSelectionTest, TheLeastRecentlyShownActivatedOfferComesFirst)
{
    Receive({Offer("at100"), Offer("at50"), Offer("other")});
    Activate("at100");
    Activate("at50");
    ShownAt("at100", 100);
    ShownAt("at50", 50);
    EXPECT_EQ(Selected(Request(SpecialOfferSelectorOptions::ActivatedOffer)), "at50");
    EXPECT_EQ(Selected(Request(SpecialOfferSelectorOptions::ActivatedOffer, "at100")), "at100");
    EXPECT_EQ(Selected(Request(SpecialOfferSelectorOptions::ActivatedOffer, "other")), "none");

    // A stamp of 0 means not shown yet and sorts before 50. Once stamped with Now, the offer falls
    // behind the other two.
    Activate("other");
    EXPECT_EQ(OfferById("other")->GetLastShowingTimeStamp(), 0);
    EXPECT_EQ(Selected(Request(SpecialOfferSelectorOptions::ActivatedOffer)), "other");

    OfferById("other")->SetLastShowingTimeStamp();
    EXPECT_EQ(OfferById("other")->GetLastShowingTimeStamp(), Now);
    EXPECT_EQ(Selected(Request(SpecialOfferSelectorOptions::ActivatedOffer)), "at50");
}

// The smartoffer_ prefix makes an offer personalised. The invalid one is activated by hand before
// listening starts, and it still takes the single place: the update leaves out smartoffer_good but
// activates the plain offer.
TEST_F(SpecialOfferSelectionTest, OnlyOnePersonalisedOfferIsActivatedAtATimeEvenWhenItIsInvalid)
{
    OfferTerms unknownProduct = Priority(9);
    unknownProduct.type = "IAP";
    unknownProduct.iapPriceNow = "no_such_product";
    Receive(
        {Offer("smartoffer_bad", unknownProduct), Offer("smartoffer_good", Priority(5)), Offer("plain", Priority(1))});
    Activate("smartoffer_bad");
    EXPECT_FALSE(OfferById("smartoffer_bad")->IsValid());

    ListenToUpdates();
    context->UpdateOffers.Raise();
    EXPECT_THAT(Activated(), ElementsAre("smartoffer_bad", "plain"));
}

TEST_F(SpecialOfferSelectionTest, OfTwoPersonalisedOffersOneUpdateActivatesOne)
{
    ListenToUpdates();
    Receive({Offer("smartoffer_a", Priority(2)), Offer("smartoffer_b", Priority(1))});
    EXPECT_THAT(Activated(), ElementsAre("smartoffer_a"));
    EXPECT_TRUE(OfferById("smartoffer_a")->IsPersonalised());
}

// The waiting offer is not activated, has the lower priority and the cool-down is running, yet a
// request for all options picks it. A request limited to activated offers could only find
// "active", which the cool-down withholds.
TEST_F(SpecialOfferSelectionTest, AWaitingPurchaseIsSelectedBeforeAnythingElseAndDespiteTheCoolDown)
{
    config->section.globalCooldown = 3600;
    Receive({Offer("active", Priority(9)), Offer("bought", Priority(1))});
    Activate("active");
    coolDown->Reset();
    EXPECT_TRUE(consumer->TryConsumeGameItem({{"special-offer", "bought"}, 1}, std::nullopt));

    EXPECT_FALSE(OfferById("bought")->IsActivated());
    EXPECT_EQ(Selected(Request(SpecialOfferSelectorOptions::All)), "bought");
    EXPECT_EQ(Selected(Request(SpecialOfferSelectorOptions::ActivatedOffer)), "none");
}

TEST_F(SpecialOfferSelectionTest, InvalidOffersAreReportedOnEveryRequestAndKeptInTheFullList)
{
    OfferTerms noRewards;
    noRewards.rewards = "[]";
    Receive({Offer("empty", noRewards), Offer("fine")});
    EXPECT_EQ(available->GetAllOffers().size(), 2u);
    EXPECT_EQ(available->GetValidOffers().size(), 1u);
    EXPECT_EQ(Selected(Request(SpecialOfferSelectorOptions::ActivatableOffer)), "fine");
    // One report comes from GetValidOffers and one from the selector's request; listing all offers
    // adds none.
    EXPECT_THAT(invalidOffers->ids, ElementsAre("empty", "empty"));
}

TEST_F(SpecialOfferSelectionTest, AnUpdateEndsTheOffersWhoseTimeIsUpAndReportsItFirst)
{
    ListenToUpdates();
    Receive({Offer("short")});
    ASSERT_THAT(Activated(), ElementsAre("short"));
    std::vector<std::string> seenWhenReported;
    // Copies the log at the moment the manager reports the deactivation, which proves that the
    // offer's event was written before.
    manager->OnFeatureDeactivated.Subscribe([&](const auto&) { seenWhenReported = OfferEvents(); });

    // The running day, counted from the activation at Now, is over; the two-day window in which
    // the offer is open is not.
    SetServerTime(Now + 86400);
    context->UpdateOffers.Raise();
    EXPECT_THAT(Activated(), IsEmpty());
    EXPECT_EQ(seenWhenReported.back(), "specialOfferDeactivated");
    const auto& event = offerEvents->Last("specialOfferDeactivated");
    EXPECT_EQ(event.Get("FeatureInstanceId").ToString(), "short");
    EXPECT_EQ(event.Get("SpecialOfferType").ToString(), "special-offer");
    EXPECT_EQ(event.Get("AnalyticsId").ToString(), "");
    EXPECT_EQ(event.Get("Location").ToString(), "");
    EXPECT_EQ(event.Get("DeactivationReason").ToString(), "Expiration");

    offerActivation->DeactivateOffer("short", DeactivationReason::RewardGiven);
    EXPECT_EQ(LoggedIds("specialOfferDeactivated").size(), 1u) << "an offer that is not activated is left alone";
}

// No listener is attached, so an update activates nothing that would raise a further one, and the
// counter grows by exactly one at each moment.
TEST_F(SpecialOfferSelectionTest, TheGameBringsOffersUpToDateOnEachOfItsMoments)
{
    int updates = 0;
    context->UpdateOffers.Subscribe([&] { ++updates; });
    Receive({Offer("o")});
    EXPECT_EQ(updates, 1) << "the feature list";
    Activate("o");
    EXPECT_EQ(updates, 2) << "an activation";
    lifeCycle->ApplicationWillEnterForeground.Raise();
    EXPECT_EQ(updates, 3) << "the foreground";
    syncPoints->SafeForFeaturesToSync.Raise();
    EXPECT_EQ(updates, 4) << "a fade to black";
}

} // namespace
} // namespace fizzmere::purchases::offers
