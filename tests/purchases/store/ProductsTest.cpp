/*
 * Checks how the configured products and the store's answers are joined into one catalogue, and
 * how that catalogue is refreshed. The configuration decides which products are listed; a store
 * answer adds details to them and makes them ready, and lookups by identifier give ready products
 * only. The first tests work on plain objects, while the fixture puts a ProductUpdater over
 * scripted requests, so its routines go on as frames are stepped. The last test follows a
 * configuration change to the reloaded list and the repeated attempts at the store.
 */
#include "purchases/store/Products.h"

#include "purchases/store/IAPLogger.h"
#include "purchases/store/ProductUpdater.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "tests/purchases/store/StoreTestDoubles.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::purchases::iap {
namespace {

using namespace doubles;
using ::testing::ElementsAre;

// Takes the prefix from the code under test, so these expectations hold for whatever bundle the
// tests run as.
std::string Full(const std::string& identifier)
{
    return InAppProductVelmoraInfo::IdentifierPrefix() + identifier;
}

// Keeps the order of the list, so comparisons made with it check the order as well.
std::vector<std::string> Identifiers(const std::vector<Ref<InAppProduct>>& products)
{
    std::vector<std::string> identifiers;
    for (const auto& product : products)
        identifiers.push_back(product->Identifier());
    return identifiers;
}

TEST(InAppProduct, TheStoreNamePartOfABundleIdentifierIsCutAtItsLastDot)
{
    struct Case
    {
        std::string bundle, store, prefix;
    };
    // The cut is made when the bundle ends with the store's name, and it takes the whole last
    // part: "a.b.mygoogle" loses "mygoogle", not just "google". Every text ends with an empty one,
    // so an empty store name has to be left out, or the fourth case would lose its last part.
    for (const Case& c :
         {Case{"a.b.game", "google", "a.b.game.iap."}, Case{"a.b.game.google", "google", "a.b.game.iap."},
          Case{"a.b.mygoogle", "google", "a.b.iap."}, Case{"a.b.game.google", "", "a.b.game.google.iap."}})
        EXPECT_EQ(InAppProductVelmoraInfo::GetIdentifierPrefix(c.bundle, c.store), c.prefix) << c.bundle;

    EXPECT_EQ(Configured("").FullIdentifier(), "") << "not the bare prefix";
    EXPECT_EQ(Configured("coins").FullIdentifier(), Full("coins"));
}

TEST(InAppProduct, PrefersWhatTheStoreSaysWhereItSaysSomething)
{
    const auto product = New<InAppProduct>(Configured("coins"));
    EXPECT_EQ(product->Identifier(), Full("coins"));
    EXPECT_EQ(product->FormattedPrice(), "$0.99");
    // Before the store has said anything, the local price is 0 and the currency empty; the
    // configured price shows in the formatted text alone.
    EXPECT_EQ(product->GetParsedLocalPrice(), 0);
    EXPECT_EQ(product->GetCurrencyCode(), "");

    product->AddStoreInfo(StoreInfo("store.coins", "1.49"));
    // The store's identifier is used as it is, without the prefix.
    EXPECT_EQ(product->Identifier(), "store.coins");
    EXPECT_EQ(product->Title(), "Store title");
    EXPECT_EQ(product->FormattedPrice(), "0,99 €");
    EXPECT_EQ(product->GetParsedLocalPrice(), 1.49);
    EXPECT_EQ(product->GetCurrencyCode(), "EUR");

    // The second answer replaces the first as a whole, so "Store title" is gone. Each blank field
    // then falls back to the configuration on its own.
    ProductStoreInfo blank = StoreInfo("", "1,49", "");
    blank.formattedPrice = "";
    product->AddStoreInfo(blank);
    EXPECT_EQ(product->Identifier(), Full("coins"));
    EXPECT_EQ(product->Title(), "Configured title");
    EXPECT_EQ(product->FormattedPrice(), "$0.99");
    // The price is parsed with a dot as the decimal sign. "1,49" therefore gives 0 and does not
    // throw.
    EXPECT_EQ(product->GetParsedLocalPrice(), 0) << "not a number in the invariant format";
}

TEST(InAppProduct, ThePriceInHundredthsIsTruncated)
{
    // The price is multiplied by 100 and its fraction cut off. As doubles, 0.29 * 100 is slightly
    // below 29 and 19.99 * 100 slightly below 1999, hence 28 and 1998; rounding would give other
    // numbers.
    for (const auto& [price, hundredths] :
         std::vector<std::pair<double, int>>{{0.99, 99}, {0.29, 28}, {19.99, 1998}, {0, 0}})
        EXPECT_EQ(InAppProduct(Configured("p", price)).GetIntConvertedVelmoraInfoPrice(), hundredths) << price;
}

TEST(InAppProduct, ASaleDecidesTheAmountWhileItLasts)
{
    InAppProductVelmoraInfo info = Configured("p");
    info.amount = 100;
    EXPECT_EQ(InAppProduct(info).Amount(), 100);
    // The presence of a sale decides, not its value: a sale amount of 0 wins over the regular 100.
    info.onSale = InAppProductSaleInfo{.amount = 0, .percentageOff = 50};
    EXPECT_EQ(InAppProduct(info).Amount(), 0);

    // An empty type counts as consumable, in line with how the engine service maps it.
    for (const auto& [type, consumable] : std::vector<std::pair<std::string, bool>>{
             {"", true}, {"Consumable", true}, {"Non-Consumable", false}, {"Auto-Renewable Subscription", false}})
    {
        info.productType = type;
        EXPECT_EQ(InAppProduct(info).Consumable(), consumable) << type;
    }
}

TEST(Products, TheConfigurationReplacesTheListButKeepsWhatTheStoreSaid)
{
    Products products;
    products.UpdateFromConfig({{Configured("a"), Configured("b")}});
    products.UpdateFromStoreInfo({StoreInfo(Full("a"))});
    const Ref<InAppProduct> a = products.GetProductFromIdentifier(Full("a"));
    ASSERT_TRUE(a);

    InAppProductVelmoraInfo changed = Configured("a", 4.99);
    products.UpdateFromConfig({{Configured("c"), changed}});
    // The new configuration names c first, yet a comes first: products that stay keep their place,
    // new ones are appended, and b is dropped because it is no longer named.
    EXPECT_THAT(Identifiers(products.GetConfigDefinedProducts()), ElementsAre(Full("a"), Full("c")));
    // The kept product is updated in place, so a reference taken earlier sees the new price of
    // 4.99 and still has the store's title.
    EXPECT_EQ(products.GetConfigDefinedProducts()[0], a) << "the same object";
    EXPECT_EQ(a->VelmoraInfo().price, 4.99);
    EXPECT_EQ(a->Title(), "Store title");

    products.UpdateFromConfig({});
    EXPECT_EQ(products.GetConfigDefinedProducts().size(), 2u) << "a configuration without products changes nothing";

    products.UpdateFromConfig({{Configured("c")}});
    // The list of ready products is apart from the configured one. Dropping a from the
    // configuration leaves it ready until a later store answer replaces that list.
    EXPECT_EQ(products.GetProductFromIdentifier(Full("a")), a) << "ready until the store says otherwise";
}

TEST(Products, OnlyConfiguredProductsThatTheStoreConfirmsAreReady)
{
    Products products;
    int updates = 0;
    products.StoreProductsUpdated.Subscribe([&] { ++updates; });
    products.UpdateFromConfig({{Configured("a"), Configured("b")}});
    EXPECT_FALSE(products.HasStoreReadyProducts());
    EXPECT_FALSE(products.GetProductFromIdentifier(Full("a"))) << "not confirmed";

    // An answer in which no configured product appears makes nothing ready and raises no event.
    products.UpdateFromStoreInfo({StoreInfo("unknown")});
    EXPECT_FALSE(products.HasStoreReadyProducts());
    EXPECT_EQ(updates, 0);

    products.UpdateFromStoreInfo({StoreInfo(Full("b")), StoreInfo("unknown"), StoreInfo(Full("a"))});
    EXPECT_TRUE(products.GetProductFromIdentifier(Full("a")));
    EXPECT_TRUE(products.GetProductFromIdentifier(Full("b")));
    // One event for the whole answer, although it confirmed two products.
    EXPECT_EQ(updates, 1);

    // An answer with a match replaces the ready products, so a, which is missing from it, can no
    // longer be looked up.
    products.UpdateFromStoreInfo({StoreInfo(Full("b"), "2.00")});
    EXPECT_FALSE(products.GetProductFromIdentifier(Full("a"))) << "no longer offered";
    EXPECT_EQ(products.GetConfigDefinedProducts()[0]->GetParsedLocalPrice(), 0.99) << "keeps its last details";
    EXPECT_EQ(products.GetProductFromIdentifier(Full("b"))->GetParsedLocalPrice(), 2);
}

class ProductUpdaterTest : public EngineTest
{
protected:
    ProductUpdaterTest()
    {
        products->UpdateFromConfig({{Configured("a"), Configured("b")}});
        // Two products are configured and asked for, but by default the store confirms just a.
        requests->productsAnswer.storeProductsReceived = {StoreInfo(Full("a"))};
    }

    Result Ensure(float maxWaitTime = 15)
    {
        const auto result = New<EnumeratorResult<Result>>();
        RunToEnd(updater->EnsureStoreProductsIsReceived(maxWaitTime, result));
        return result->value;
    }

    Ref<Products> products = New<Products>();
    // The requests and products come before the updater that takes them, and the updater before
    // the subscription to its event.
    Ref<ScriptedRequests> requests = New<ScriptedRequests>();
    Ref<ProductUpdater> updater = New<ProductUpdater>(requests, products, New<StepTimeout>(), New<IAPLogger>());
    int updates = 0;
    EventToken subscription = updater->StoreProductsUpdated.Subscribe([this] { ++updates; });
};

TEST_F(ProductUpdaterTest, AnUpdateAsksForTheConfiguredProductsAndRefusesASecondMeanwhile)
{
    const auto first = New<EnumeratorResult<Result>>();
    const auto second = New<EnumeratorResult<Result>>();
    // The fiber runs its first step on creation, so the update is in progress before any frame is
    // stepped.
    const auto fiber = New<Fiber>(updater->UpdateProducts(first));
    EXPECT_TRUE(updater->InProgress());
    RunToEnd(updater->UpdateProducts(second));
    // The second update gives up by itself with an error and leaves the first one running to its
    // success.
    EXPECT_FALSE(second->value.succeeded);
    EXPECT_EQ(second->value.error, "Is already in progress of updating products.");

    ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
    EXPECT_TRUE(first->value.succeeded);
    EXPECT_EQ(first->value.error, "");
    EXPECT_THAT(requests->expectedProductIds, ElementsAre(Full("a"), Full("b")));
    EXPECT_FALSE(updater->InProgress());
    EXPECT_EQ(updates, 1);

    requests->productsAnswer.storeProductsReceived = {StoreInfo("unknown")};
    RunToEnd(updater->UpdateProducts(first));
    // The updater's event follows each successful answer, unlike the event of Products, which
    // stays silent when none of its products is named.
    EXPECT_EQ(updates, 2) << "also when nothing matched";

    requests->productsAnswer = {{false, "No network"}, {}};
    RunToEnd(updater->UpdateProducts(first));
    EXPECT_EQ(first->value.error, "No network");
    EXPECT_EQ(updates, 2);
    // Product a became ready with the first answer and has outlived both the answer without a
    // match and the failure.
    EXPECT_TRUE(products->HasStoreReadyProducts()) << "a failure empties nothing";
}

TEST_F(ProductUpdaterTest, TheCatalogueWaitAsksTheStoreOnlyWhenItHasNoProducts)
{
    const Result received = Ensure();
    EXPECT_TRUE(received.succeeded);
    EXPECT_EQ(received.error, "");
    EXPECT_EQ(requests->productRequests, 1);

    // A ready product is enough: the wait ends in 0 frames and the number of requests stays at 1.
    EXPECT_EQ(RunToEnd(updater->EnsureStoreProductsIsReceived(15, New<EnumeratorResult<Result>>())), 0)
        << "ends in the same step";
    EXPECT_EQ(requests->productRequests, 1);
}

TEST_F(ProductUpdaterTest, TheCatalogueWaitWaitsForAnUpdateThatIsAlreadyRunning)
{
    // 120 frames are 2 seconds, well within the 15 seconds of the wait. The wait joins the running
    // update, where starting its own would be refused.
    requests->productFrames = 120;
    const auto running = New<Fiber>(updater->UpdateProducts(New<EnumeratorResult<Result>>()));
    const Result received = Ensure();
    EXPECT_TRUE(received.succeeded) << "the first update after the start does not fail a purchase";
    EXPECT_EQ(requests->productRequests, 1);
}

TEST_F(ProductUpdaterTest, TheCatalogueWaitFailsWhenNoProductsArrive)
{
    struct Case
    {
        RequestProductsResult answer;
        int frames;
        float maxWaitTime;
    };
    const std::string timedOut = "Timed out. Failed to request product data from In App Purchase provider.";
    // A failed request, an answer without a known product, and one that needs 600 frames (10
    // seconds) against a limit of 2 all give the same error. The slow case has to stay last: its
    // answer makes a product ready in the end, and a wait after that would succeed at once.
    for (const Case& c : {Case{{{false, "No network"}, {}}, 10, 15}, Case{{{true, ""}, {StoreInfo("x")}}, 10, 15},
                          Case{{{true, ""}, {StoreInfo(Full("a"))}}, 600, 2}})
    {
        requests->productsAnswer = c.answer;
        requests->productFrames = c.frames;
        const DateTime start = Clock::UtcNow();
        const Result received = Ensure(c.maxWaitTime);
        const double seconds = (Clock::UtcNow() - start).TotalSeconds();
        EXPECT_FALSE(received.succeeded);
        EXPECT_EQ(received.error, timedOut);
        EXPECT_LT(seconds, c.maxWaitTime + 0.1) << "at the latest when the wait runs out";
        // In the first two cases the update ends after 10 frames, so the wait has to end within
        // about 0.27 seconds and not use up its 15.
        EXPECT_LT(seconds, c.frames / 60.0 + 0.1) << "and as soon as the update has ended";
        // Giving up does not stop the update. In the slow case it runs for about 8 seconds more,
        // and a new one would be refused meanwhile.
        ASSERT_TRUE(StepUntil([&] { return !updater->InProgress(); }));
    }
}

// A store that notes the time of each refresh and fails until the attempt numbered succeedAt. The
// default of 100 is more than the test reaches, so every attempt fails.
class RefusingStore final : public IStore
{
public:
    bool IsSessionActive() const override { return false; }
    const Ref<IUser>& User() const override { return user; }
    Routine Purchase(Ref<InAppProduct>, Ref<EnumeratorResult<PurchaseResult>>, std::string) override { co_return; }
    Routine UpdateStoreProducts(Ref<EnumeratorResult<Result>> result) override
    {
        // Noted before the first yield, so the test can see an attempt in the same step that
        // started it.
        attempts.push_back(Clock::UtcNow());
        co_yield NextFrame;
        result->value = {.succeeded = attempts.size() >= succeedAt, .error = "Not ready"};
    }

    Ref<IUser> user;
    std::size_t succeedAt = 100;
    std::vector<DateTime> attempts;
};

TEST_F(ProductUpdaterTest, AConfigurationUpdateReloadsTheProductsAndTriesTheStoreThreeTimes)
{
    const auto configuration = New<runtime::ConfigurationRepository>();
    configuration->Set({}, {{&TypeOf<IAPConfig>(), std::make_shared<const Any>(IAPConfig{{Configured("new")}})}});
    const auto store = New<RefusingStore>();
    const auto config = New<ConfigProductUpdater>(configuration, store, products, New<StepTimeout>());

    configuration->ConfigurationUpdated.Raise();
    EXPECT_THAT(Identifiers(products->GetConfigDefinedProducts()), ElementsAre(Full("new")));
    EXPECT_EQ(store->attempts.size(), 1u) << "at once";
    // Raised while the first refresh is between its attempts. If this started another one, more
    // than three attempts would be counted.
    configuration->ConfigurationUpdated.Raise();
    StepSeconds(10);
    ASSERT_EQ(store->attempts.size(), 3u) << "no second refresh while one runs, and no fourth attempt";
    // At least 2 seconds lie between attempts, so three take 4 or more. The 10 seconds stepped
    // would leave room for a fourth.
    EXPECT_GE((store->attempts[2] - store->attempts[0]).TotalSeconds(), 4.0);
    EXPECT_GE((store->attempts[1] - store->attempts[0]).TotalSeconds(), 2.0);

    // The store compares succeedAt with the number of noted attempts, so the list is emptied for
    // the count to start at 1 again. The refresh before has ended, so this event starts a new one.
    store->attempts.clear();
    store->succeedAt = 2;
    configuration->ConfigurationUpdated.Raise();
    StepSeconds(10);
    EXPECT_EQ(store->attempts.size(), 2u) << "until one succeeds";
}

} // namespace
} // namespace fizzmere::purchases::iap
