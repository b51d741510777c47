/*
 * Checks that an offer stays invalid while its pictures are not downloaded. A resolver made for
 * the test answers from a set of addresses, and the constructor joins it, the offer's prerequisite
 * list and a validator to the chain behind GetValidationInfo. A test then changes the set or the
 * scheduled offers and reads the validation text again.
 */
#include "purchases/offers/SpecialOffersPrerequisites.h"

#include "content/url_caching/UrlCaching.h"
#include "liveops/features/FeatureManager.h"
#include "tests/purchases/offers/SpecialOffersFixture.h"

#include <set>
#include <typeindex>

namespace fizzmere::purchases::offers {
namespace {

using testing::ElementsAre;

/// Addresses count as downloaded once a test says so.
class Downloads final : public content::IPrerequisiteResolver
{
public:
    bool IsResolved(const content::IPrerequisite& prerequisite) override
    {
        return cached.contains(prerequisite.GetIdentifier());
    }

    // Ends at once without reporting progress or a result, so an address becomes resolved only
    // when a test puts it into the set.
    Routine Resolve(Ref<content::IPrerequisite>, std::function<void(float)>, Ref<EnumeratorResult<bool>>) override
    {
        co_return;
    }

    std::set<std::string> cached;
};

class SpecialOffersPrerequisitesTest : public SpecialOffersFixture
{
protected:
    SpecialOffersPrerequisitesTest()
    {
        // Resolvers are registered by the type of prerequisite, so this one answers for the
        // picture addresses.
        prerequisites->RegisterResolver(downloads, typeid(content::UrlCacherPrerequisite));
        const auto offerPrerequisites = New<SpecialOffersMetaDataPrerequisites>();
        prerequisites->RegisterProvider(
            New<liveops::FeatureMetaDataPrerequisitesProviderFactory>(manager)->Create<SpecialOfferMetaData>(
                handler, offerPrerequisites));
        // Joins the checks that are already registered; its text comes after theirs, as the case
        // without rewards shows.
        validators->Register(
            New<SpecialOfferPrerequisitesValidator>(manager, handler, offerPrerequisites, prerequisites));
    }

    Ref<Downloads> downloads = New<Downloads>();
    Ref<content::PrerequisitesFacade> prerequisites = New<content::PrerequisitesFacade>();
};

TEST_F(SpecialOffersPrerequisitesTest, AnOfferIsHeldBackUntilBothItsPicturesAreDownloaded)
{
    OfferTerms terms;
    terms.analyticsId = "bombs";
    Receive({Offer("pictured", terms)});

    std::vector<std::string> wanted;
    for (const auto& prerequisite :
         content::PrerequisiteList(SpecialOffersMetaDataPrerequisites().Get(*OfferById("pictured")->GetMetaData())))
        wanted.push_back(prerequisite->GetIdentifier());
    EXPECT_THAT(wanted, ElementsAre("https://pictures.test/bombs.png", "https://pictures.test/b.png"));

    EXPECT_EQ(OfferById("pictured")->GetValidationInfo(), "Prerequisites Not Resolved");
    // One of two pictures is not enough; the text clears with the second.
    downloads->cached.insert("https://pictures.test/bombs.png");
    EXPECT_EQ(OfferById("pictured")->GetValidationInfo(), "Prerequisites Not Resolved");
    downloads->cached.insert("https://pictures.test/b.png");
    EXPECT_EQ(OfferById("pictured")->GetValidationInfo(), "");

    OfferTerms noRewards = terms;
    noRewards.rewards = "[]";
    // Empties the set again so that the reward check and the picture check fail together.
    downloads->cached.clear();
    Receive({Offer("pictured", noRewards)});
    EXPECT_EQ(OfferById("pictured")->GetValidationInfo(), "No rewards , Prerequisites Not Resolved");
}

TEST_F(SpecialOffersPrerequisitesTest, AnOfferWithoutAScheduledRecordPassesThePictureCheck)
{
    Receive({Offer("soon")});
    ASSERT_TRUE(manager->ActivateFeature(handler, manager->GetFeature(handler, "soon")));
    // Empties the schedule while the offer stays activated. No picture is in the set, yet the text
    // is empty, because the check passes an offer that has no scheduled record.
    Receive({});
    ASSERT_TRUE(OfferById("soon")->IsActivated());
    EXPECT_EQ(OfferById("soon")->GetValidationInfo(), "");
}

} // namespace
} // namespace fizzmere::purchases::offers
