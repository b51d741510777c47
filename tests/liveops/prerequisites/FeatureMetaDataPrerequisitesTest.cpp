/*
 * Checks how a typed rule turns the metadata of feature instances into content prerequisites. A
 * test fills the scheduled and running lists of the fake manager. The provider under test reads
 * them afresh on each GetAllPrerequisites call, parses the JSON of the instances into Pictured
 * through the type registry and hands the result to Rule. Rule answers with two prerequisites and
 * counts the call, so a test sees the order of the output as well as how often the rule was asked.
 */
#include "liveops/prerequisites/FeatureMetaDataPrerequisites.h"

#include "core/types/TypeRegistry.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::liveops {
namespace {

using testing::ElementsAre;

/// Metadata that names one picture to fetch.
class Pictured : public FeatureMetaData
{
public:
    std::string picture;
    int width = 0;
};

struct Rule : IFeatureMetaDataPrerequisites<Pictured>
{
    content::PrerequisiteList Get(const Pictured& metaData) override
    {
        ++calls;
        return {New<content::Prerequisite>(metaData.picture), New<content::Prerequisite>(metaData.picture + "-icon")};
    }

    // Tells metadata that never reached the rule from metadata that it was asked about.
    int calls = 0;
};

/// The manager's lists, as a test sets them.
struct Lists : IUnfilteredFeatures
{
    IFeatureManager::Features GetAllFeaturesForHandler(const IFeatureManager::Handler&) override { return available; }
    IFeatureManager::Features GetAvailableFeaturesForHandler(const IFeatureManager::Handler&) override
    {
        return available;
    }
    IFeatureManager::ActivatedInstances GetActiveFeaturesForHandler(const IFeatureManager::Handler&) override
    {
        return active;
    }

    IFeatureManager::Features available;
    IFeatureManager::ActivatedInstances active;
};

// The picture lands under the JSON key that the fixture registers for Pictured, so Offer("a",
// "sun") ends up as the prerequisites "sun" and "sun-icon".
Ref<FeatureData> Offer(std::string id, Any picture)
{
    auto feature = New<FeatureData>();
    feature->id = std::move(id);
    feature->metaData = JsonMap::Of({{"picture", std::move(picture)}});
    return feature;
}

Ref<ActivatedFeatureInstanceData> Running(Ref<FeatureData> feature)
{
    return New<ActivatedFeatureInstanceData>(New<FeatureInstanceCustomData>(),
                                             New<FeatureInstanceActivationData>(std::move(feature), 1000));
}

std::vector<std::string> Identifiers(const content::PrerequisiteList& prerequisites)
{
    std::vector<std::string> ids;
    for (const auto& prerequisite : prerequisites)
        ids.push_back(prerequisite->GetIdentifier());
    return ids;
}

class FeatureMetaDataPrerequisitesTest : public EngineTest
{
protected:
    FeatureMetaDataPrerequisitesTest()
    {
        TypeRegistry::Global()
            .Module("Test")
            .Add<Pictured>("Pictured")
            .Base<FeatureMetaData>()
            .Json("picture", &Pictured::picture)
            .Json("width", &Pictured::width);
    }

    // Declared before the provider because members are initialized in this order and the
    // provider's initializer takes both. All three exist before the constructor's body registers
    // Pictured, so parsing has to wait until a test asks for prerequisites.
    Ref<Lists> lists = New<Lists>();
    Ref<Rule> rule = New<Rule>();
    Ref<content::IPrerequisitesProvider> provider =
        New<FeatureMetaDataPrerequisitesProviderFactory>(lists)->Create<Pictured>(nullptr, rule);
};

TEST_F(FeatureMetaDataPrerequisitesTest, WithoutInstancesTheRuleIsNeverAsked)
{
    EXPECT_TRUE(provider->GetAllPrerequisites().empty());
    EXPECT_EQ(rule->calls, 0);
}

TEST_F(FeatureMetaDataPrerequisitesTest, EachInstanceCountsOnceScheduledBeforeActivated)
{
    lists->available = {Offer("a", "sun"), Offer("b", "moon")};
    // Feature "a" stands in both lists with different pictures. The scheduled entry wins, so four
    // entries make three instances and "old sun" is absent.
    lists->active = {Running(Offer("c", "star")), Running(Offer("a", "old sun"))};
    EXPECT_THAT(Identifiers(provider->GetAllPrerequisites()),
                ElementsAre("sun", "sun-icon", "moon", "moon-icon", "star", "star-icon"));

    lists->available.clear();
    EXPECT_THAT(Identifiers(provider->GetAllPrerequisites()),
                ElementsAre("star", "star-icon", "old sun", "old sun-icon"))
        << "a running instance that the backend no longer lists keeps its own metadata";
}

TEST_F(FeatureMetaDataPrerequisitesTest, MetadataThatCannotBeReadIsLeftOut)
{
    const auto wide = Offer("a", "sun");
    // The field is an int, so a boolean spoils it. The whole instance is then dropped, although
    // its picture is readable, and the rule is called for "b" alone.
    wide->metaData->Set("width", true);
    lists->available = {wide, Offer("b", "moon")};
    EXPECT_THAT(Identifiers(provider->GetAllPrerequisites()), ElementsAre("moon", "moon-icon"));
    EXPECT_EQ(rule->calls, 1);
}

} // namespace
} // namespace fizzmere::liveops
