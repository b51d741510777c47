/*
 * Drives special offers through the live-ops feature manager: a test describes an offer by its
 * terms, hands it over with Receive as a scheduled feature and reads it back by id. Some tests
 * then activate the feature, which gives the offer instance data holding the purchases left.
 * Prices, rewards, validation texts, the recording and using up of purchases, analytics events and
 * reminder texts are checked on that offer. The last part starts the handler twice around a
 * restart to see what becomes of activated offers with older metadata.
 */
#include "core/json/JsonText.h"
#include "liveops/features/FeatureManager.h"
#include "player_state/settings/UserSettingsManager.h"
#include "runtime/json/JsonSerializer.h"
#include "tests/purchases/offers/SpecialOffersFixture.h"

namespace fizzmere::purchases::offers {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SpecialOffersHandlerTest : public SpecialOffersFixture
{
protected:
    // The two products have to be known before an offer refers to them, because the store offers
    // below take their price texts from here. An id outside this pair is reported as an invalid
    // identifier.
    SpecialOffersHandlerTest()
    {
        products->Add("offer_499", "$4.99");
        products->Add("offer_999", "$9.99");
    }

    // Hands over a list holding just this offer and does not activate it, so the result shows what
    // follows from the metadata alone.
    Ref<SpecialOffer> Scheduled(const std::string& id, const OfferTerms& terms)
    {
        Receive({Offer(id, terms)});
        return OfferById(id);
    }

    // The coin price is emptied because fresh terms already carry one, 250. With an empty current
    // price the offer is then left with no price at all, which the validation test relies on.
    static OfferTerms Store(std::string now, std::string before = "")
    {
        OfferTerms terms;
        terms.type = "IAP";
        terms.iapPriceNow = std::move(now);
        terms.iapPriceBefore = std::move(before);
        terms.coinPriceNow = "";
        return terms;
    }
};

TEST_F(SpecialOffersHandlerTest, AnActivatedOfferMayBeBoughtAsOftenAsItsPurchaseCountSays)
{
    for (const auto [count, left] : {std::pair{3, 3}, {1, 1}, {0, 0}})
    {
        SCOPED_TRACE(count);
        OfferTerms terms;
        terms.purchaseCount = count;
        // An id of its own for each count keeps the activation data of one round away from the
        // next.
        const std::string id = "count" + std::to_string(count);
        Receive({Offer(id, terms)});
        // Activation carries the purchase count into the instance data: 3 gives three purchases
        // left, while 0 gives an offer that is due to deactivate as soon as it is activated.
        ASSERT_TRUE(manager->ActivateFeature(handler, manager->GetFeature(handler, id)));
        const auto offer = OfferById(id);
        EXPECT_EQ(offer->GetInstanceCustomData()->purchasesLeft, left);
        EXPECT_EQ(offer->ShouldDeactivate(), left < 1);
    }
    // An unknown id still yields an offer object that can be asked, but it has no instance data
    // and counts as due to deactivate.
    EXPECT_FALSE(OfferById("not-there")->GetInstanceCustomData());
    EXPECT_TRUE(OfferById("not-there")->ShouldDeactivate());
}

TEST_F(SpecialOffersHandlerTest, PricesComeFromTheStoreOrFromTheMetadataByTheOffersType)
{
    const auto store = Scheduled("store", Store("offer_499", "offer_999"));
    EXPECT_EQ(store->GetType(), SpecialOfferTypeEnum::IAP);
    // The terms name the bare product; the offer answers with the identifier prefix put in front.
    EXPECT_EQ(store->GetIAPIdentifierNow(), iap::InAppProductVelmoraInfo::IdentifierPrefix() + "offer_499");
    EXPECT_EQ(store->GetPriceNow(), "$4.99");
    EXPECT_EQ(store->GetPriceBefore(), "$9.99");
    EXPECT_FALSE(store->HidePriceBefore());
    // Store() emptied the coin price, and an empty one reads as 0.
    EXPECT_EQ(store->GetCoinPriceNow(), 0);

    OfferTerms coins;
    coins.coinPriceBefore = "400";
    const auto coinOffer = Scheduled("coins", coins);
    // Fresh terms carry the 250, which comes back both as text and as a number.
    EXPECT_EQ(coinOffer->GetPriceNow(), "250");
    EXPECT_EQ(coinOffer->GetCoinPriceNow(), 250);
    EXPECT_EQ(coinOffer->GetPriceBefore(), "400");
    EXPECT_EQ(coinOffer->GetCoinPriceBefore(), 400);
    // The hide flag does not blank the old price: 400 is still returned above.
    EXPECT_TRUE(coinOffer->HidePriceBefore());
    EXPECT_EQ(coinOffer->GetIAPIdentifierNow(), "");

    // A product named as the old price wins over the plain coin number, so the text becomes $9.99
    // although 400 is still set.
    coins.coinPriceBeforeAsIAP = "offer_999";
    EXPECT_EQ(Scheduled("coins-as-store", coins)->GetPriceBefore(), "$9.99");

    OfferTerms free;
    free.type = "Free";
    free.iapPriceNow = "offer_499";
    // A known product and the 250 coins are both set here, yet the Free type leaves both price
    // texts empty.
    const auto freeOffer = Scheduled("free", free);
    EXPECT_TRUE(freeOffer->IsFree());
    EXPECT_EQ(freeOffer->GetPriceNow(), "");
    EXPECT_EQ(freeOffer->GetPriceBefore(), "");
}

TEST_F(SpecialOffersHandlerTest, TheRewardsBecomeAPackageThatEndsWithTheOffersOwnItem)
{
    const auto offer = Scheduled("bundle", OfferTerms{});
    EXPECT_EQ(offer->GetCommaSeparatedRewardList(), "3xBoosterBomb,500xCoin");
    const GameItemsPackage package = offer->GetRewardsAsGameItemsPackage();
    // Two rewards give three items: the extra last one has the domain special-offer and the
    // offer's id. An item of that form is what the consumer accepts in the purchase tests below,
    // which ties a delivery back to its offer.
    ASSERT_EQ(package.items.size(), 3u);
    EXPECT_EQ(package.items[0].id, (GameItemId{"Inventory", "BoosterBomb"}));
    EXPECT_EQ(package.items[0].amount, 3);
    EXPECT_EQ(package.items[1].id, (GameItemId{"Inventory", "Coin"}));
    EXPECT_EQ(package.items[2].id, (GameItemId{"special-offer", "bundle"}));
    EXPECT_EQ(package.items[2].amount, 1);
    EXPECT_TRUE(offer->UsesAutomaticRewardLayout());
    // The analytics id comes from the terms, not from the feature id bundle.
    EXPECT_EQ(offer->GetAnalyticsId(), "offer");
}

TEST_F(SpecialOffersHandlerTest, EachFailedCheckOfAnOfferIsNamedAndTheyAreJoined)
{
    struct Case
    {
        std::string name;
        OfferTerms terms;
        std::string info;
    };
    // Starts from valid terms and applies the case's change, so the reported text can be put down
    // to that change.
    auto with = [](auto change) {
        OfferTerms terms;
        change(terms);
        return terms;
    };
    // An empty text means the offer passes. A coin price that is no number, such as 12abc, is
    // reported like a negative one, while an empty price passes. The Free case carries a price of
    // -5 and an unknown old product and still passes, because its type skips the price checks.
    const std::vector<Case> cases{
        {"coins", OfferTerms{}, ""},
        {"unknown product", Store("no_such_product"), "Invalid iapIdentifier"},
        {"no product", Store(""), "Price is null"},
        {"unknown old product", Store("offer_499", "no_such_product"), "Invalid iapIdentifier for old price"},
        {"free skips prices",
         with([](OfferTerms& s) { s.type = "Free", s.coinPriceNow = "-5", s.iapPriceBefore = "x"; }), ""},
        {"negative coins", with([](OfferTerms& s) { s.coinPriceNow = "-5"; }), "Coin price should not be negative"},
        {"coins that are no number", with([](OfferTerms& s) { s.coinPriceNow = "12abc"; }),
         "Coin price should not be negative"},
        {"no coin price", with([](OfferTerms& s) { s.coinPriceNow = ""; }), ""},
        {"no rewards", with([](OfferTerms& s) { s.rewards = "[]"; }), "No rewards"},
        {"twice the same",
         with([](OfferTerms& s) { s.rewards = R"([{"Type": "Coin", "Amount": 1}, {"Type": "Coin", "Amount": 2}])"; }),
         "Only one entry pr reward type is allowed"},
        {"nothing", with([](OfferTerms& s) { s.rewards = R"([{"Type": "BoosterBomb", "Amount": 0}])"; }),
         "Amount should be greater than zero"},
        {"unsupported", with([](OfferTerms& s) { s.rewards = R"([{"Type": "Gem", "Amount": 1}])"; }),
         "Not supported reward itemType=(Gem)"},
        {"two failures", with([](OfferTerms& s) {
             // Two checks fail at once: the reward text comes before the price text, joined by a
             // comma with a space on both sides.
             s.type = "IAP", s.iapPriceNow = "offer_499", s.iapPriceBefore = "gone", s.rewards = "[]";
         }),
         "No rewards , Invalid iapIdentifier for old price"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The same id is received again in each round, so the new terms have to replace those of
        // the round before.
        const auto offer = Scheduled("checked", test.terms);
        EXPECT_EQ(offer->GetValidationInfo(), test.info);
        EXPECT_EQ(offer->IsValid(), test.info.empty());
    }

    // The feature runs from a minute before Now to a day after it, so its schedule gives no reason
    // to be invalid; the incomplete metadata does.
    Receive({Feature("partial", "special-offer", Now - 60, Now + 86400, 0, 0,
                     ParseJsonMap(R"({"Overview": {"SpecialOfferType": 2}, "Rewards": {}})"), 10)});
    EXPECT_FALSE(OfferById("partial")->IsValid()) << "metadata without all its records";
}

/// Fails with a fixed text.
class FixedValidator final : public ISpecialOfferValidator
{
public:
    explicit FixedValidator(std::string text) : text(std::move(text)) {}
    // Ignores the offer; an empty text stands for a check that passed.
    std::string ValidateOffer(const Ref<ISpecialOfferBase>&) override { return text; }

    std::string text;
};

TEST_F(SpecialOffersHandlerTest, RegisteredValidatorsAddTheirTextsInTheirOrder)
{
    CompositeSpecialOfferValidator composite(New<ValidationResultsFormatter>());
    const auto offer = Scheduled("checked", OfferTerms{});
    EXPECT_EQ(composite.ValidateOffer(offer), "");
    composite.Register(New<FixedValidator>("A"));
    // The empty text in the middle has to vanish from the result: A and B are joined by one
    // separator, not by two.
    composite.Register(New<FixedValidator>(""));
    composite.Register(New<FixedValidator>("B"));
    EXPECT_EQ(composite.ValidateOffer(offer), "A , B");
}

TEST_F(SpecialOffersHandlerTest, APurchaseThatTheShopDeliversIsSavedAtOnce)
{
    Receive({Offer("bought")});
    std::vector<std::vector<std::string>> saved;
    // Copies the pending list at the moment of each save. The two snapshots of growing length show
    // that a delivery is recorded first and saved right after, without waiting for the next one.
    userSettings->SettingsSaved.Subscribe([&] { saved.push_back(TypeData()->pendingPurchases); });

    EXPECT_EQ(consumer->DomainId(), "special-offer");
    // The offer is not activated, yet the purchase is taken, since pending purchases are kept by
    // offer id in the data of the whole type. Buying twice adds the id twice.
    ASSERT_TRUE(consumer->TryConsumeGameItem({{"special-offer", "bought"}, 1}, "store"));
    ASSERT_TRUE(consumer->TryConsumeGameItem({{"special-offer", "bought"}, 1}, "store"));
    EXPECT_THAT(saved, ElementsAre(ElementsAre("bought"), ElementsAre("bought", "bought")));
    EXPECT_TRUE(OfferById("bought")->PendingPurchaseExists());
}

TEST_F(SpecialOffersHandlerTest, DeliveringAPurchaseUsesOneUpAndSavesIt)
{
    OfferTerms twice;
    twice.purchaseCount = 2;
    Receive({Offer("twice", twice)});
    ASSERT_TRUE(manager->ActivateFeature(handler, manager->GetFeature(handler, "twice")));
    ASSERT_TRUE(consumer->TryConsumeGameItem({{"special-offer", "twice"}, 1}, std::nullopt));
    int saves = 0;
    // Counting starts after the delivery, whose own save would otherwise be included.
    userSettings->SettingsSaved.Subscribe([&] { ++saves; });

    // Takes the pending entry away and lowers the purchases left from 2 to 1 with a single save,
    // so no save in between holds just one of the two changes.
    OfferById("twice")->ConsumePendingPurchase();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(OfferById("twice")->GetInstanceCustomData()->purchasesLeft, 1);
    EXPECT_FALSE(OfferById("twice")->PendingPurchaseExists());
    EXPECT_FALSE(OfferById("twice")->ShouldDeactivate());

    // Uses up the last purchase, which makes the offer due to deactivate.
    OfferById("twice")->ConsumePendingPurchase();
    EXPECT_TRUE(OfferById("twice")->ShouldDeactivate());
}

TEST_F(SpecialOffersHandlerTest, PurchaseReportsCarryTheOfferThePriceAndTheShowingsTime)
{
    const auto offer = Scheduled("coins", OfferTerms{});
    // The caller passes the index, type, price and rewards; the cooldown time is added by the
    // reporter.
    reporter->LogSpecialOfferBuyStarted(offer, 0, ToString(offer->GetType()), offer->GetIAPIdentifierNow(),
                                        offer->GetCoinPriceNow(), offer->GetCommaSeparatedRewardList());
    const auto& started = offerEvents->Last("specialOfferBuyStarted");
    EXPECT_EQ(started.Get("PurchaseType").ToString(), "Coins");
    EXPECT_EQ(started.Get("IAPIdentifier").ToString(), "");
    EXPECT_EQ(started.Get("CoinPrice").Get<int>(), 250);
    EXPECT_EQ(started.Get("Rewards").ToString(), "3xBoosterBomb,500xCoin");
    EXPECT_EQ(started.Get("OfferIndex").Get<int>(), 0);
    // Before the first reset the cooldown time is the Unix epoch rather than an empty value.
    EXPECT_EQ(started.Get("GlobalCooldownTimestamp").Get<DateTime>(), DateTime::UnixEpoch());

    // Stamps the cooldown with the current test time, so the next event carries Now as seconds
    // after the epoch.
    coolDown->Reset();
    reporter->LogSpecialOfferFlowStarted(offer, FlowStartedReason::UserClick);
    const auto& flow = offerEvents->Last("specialOfferFlowStarted");
    EXPECT_EQ(flow.Get("FlowStartedReason").ToString(), "UserClick");
    EXPECT_EQ(flow.Get("GlobalCooldownTimestamp").Get<DateTime>(), DateTime::UnixEpoch().AddSeconds(Now));

    reporter->LogSpecialOfferBuyPurchased(offer, 0, "Coins", "", 250, "", true);
    EXPECT_TRUE(offerEvents->Last("specialOfferBuyPurchased").Get("DeferredPurchase").Get<bool>());
    reporter->LogSpecialOfferBuyAborted(offer, 0, "Coins", "", 250, "");
    EXPECT_THAT(OfferEvents(), ElementsAre("specialOfferBuyStarted", "specialOfferFlowStarted",
                                           "specialOfferBuyPurchased", "specialOfferBuyAborted"));
}

TEST_F(SpecialOffersHandlerTest, TheReminderNamesTheWholeHoursLeftOrTheMinutesUnderAnHour)
{
    Receive({Offer("reminded")});
    const auto instance = manager->ActivateFeature(handler, manager->GetFeature(handler, "reminded"));
    ASSERT_TRUE(instance);
    struct Case
    {
        TimeSpan left;
        std::string text;
    };
    // From one hour up the time is cut to whole hours, so 90 minutes reads as 1 hours, with the
    // plural kept. Below an hour the minutes are named.
    for (const Case& test : {Case{TimeSpan::FromHours(26), "The Bomb Bundle will expire in 26 hours!"},
                             {TimeSpan::FromHours(24), "The Bomb Bundle will expire in 24 hours!"},
                             {TimeSpan::FromMinutes(90), "The Bomb Bundle will expire in 1 hours!"},
                             {TimeSpan::FromMinutes(45), "The Bomb Bundle will expire in 45 minutes!"}})
        EXPECT_EQ(handler->GetNotificationText(test.left, instance), test.text);

    EXPECT_FALSE(handler->GetFeatureNotificationSettings());
    // The section is changed after the handler was created and the next call already answers from
    // it, so the handler does not hold on to the settings of its start.
    config->section.featureNotificationSettings = liveops::FeatureNotificationSettings{true, {3600}};
    EXPECT_EQ(handler->GetFeatureNotificationSettings()->GetNotificationTimes(), std::vector<int>{3600});
}

} // namespace
} // namespace fizzmere::purchases::offers

namespace fizzmere::purchases::offers {
namespace {

// A test here creates the handler itself, once before and once after a restart.
class SpecialOfferUpgradeTest : public liveops::FeatureManagerFixture
{
protected:
    // Seconds since the Unix epoch; the offers below run from a minute before it to a day after
    // it.
    static constexpr int Now = 1768478400;

    // Takes the manager and settings that exist at the call, so after a restart it has to run
    // again, and only once Restart() is done.
    void Start()
    {
        handler = New<SpecialOffersHandler>(New<FixedConfigGetter<SpecialOffersConfig>>(), manager, userSettings);
        Register({handler});
    }

    Ref<SpecialOffersHandler> handler;
};

TEST_F(SpecialOfferUpgradeTest, AnActivatedOfferOfAnOlderLayoutIsUpgradedAtTheNextStartOrEndedFromVersionThree)
{
    SetServerTime(Now);
    Start();
    OfferTerms thrice;
    thrice.purchaseCount = 3;
    // Parsed anew for each feature, so the two do not share one metadata map.
    const auto meta = [&] { return ParseJsonMap(thrice.Json()); };
    // The last argument is the metadata version: the same terms are sent once as 8 and once as 3.
    Receive({Feature("at8", "special-offer", Now - 60, Now + 86400, 0, 0, meta(), 8),
             Feature("at3", "special-offer", Now - 60, Now + 86400, 0, 0, meta(), 3)});
    for (const char* id : {"at8", "at3"})
        ASSERT_TRUE(manager->ActivateFeature(handler, manager->GetFeature(handler, id))) << id;

    handler = nullptr;
    Restart();
    Start();
    const auto upgraded = manager->GetActivatedFeature(handler, "at8");
    ASSERT_TRUE(upgraded);
    EXPECT_EQ(upgraded->GetFeatureData()->metaVersion, 10);
    // Three purchases were sent, but after the upgrade to version 10 the count reads 1.
    EXPECT_EQ(upgraded->GetFeatureData()->metaData->GetMap("PurchaseCount")->GetInt("Amount"), 1);
    EXPECT_FALSE(manager->GetActivatedFeature(handler, "at3"));
    // The version 3 offer is listed as ended, not just forgotten.
    EXPECT_THAT(manager->GetDeactivatedFeatureIds(), testing::Contains("at3"));
}

} // namespace
} // namespace fizzmere::purchases::offers
