/*
 * Checks the ornaments around a board: travellers on a lane, piles along a path, pulsing skeleton
 * colours, animations coupled to one another, and sky layers. Scenes come from JSON, and the tests
 * with a skeleton splice the same puppet text into theirs. Expected positions and counts follow
 * from the sizes, times and shares given in that JSON.
 */
#include "board_view/animation/LaneAnimation.h"
#include "board_view/animation/SkeletonColors.h"
#include "board_view/animation/SplinePiles.h"
#include "board_view/effects/AmbientEffects.h"
#include "engine/render/Mesh.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Templates.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::board_view {
namespace {

using Decorations = EngineTest;

// A member of a JSON object without the braces around it, so that a test can add further
// components beside it or use it again in a child.
constexpr const char* puppet = R"("SkeletonPlayer": {"data": {"sheet": "UI/Default", "bones": {"body": {}},
    "slots": {"body": {"sprites": "coin"}, "hat": {"bone": "body", "sprites": "crown"}},
    "animations": {"Idle": {"duration": 2}, "Dig": {"duration": 1, "events": [[0.5, "Hit"]]}}}})";

TEST_F(Decorations, ALaneQueuesItsTravellersAndRemovesThemBeyondItsEnd)
{
    // Both emission bounds are 2, which fixes the size of the batch, and the frequency of 60 keeps
    // a second batch from arriving while the test runs.
    const auto lane = InstantiateJson(R"({
        "LaneAnimation": {"startTransform": "#Start", "endTransform": "#End", "emitImmediately": true,
            "minEmission": 2, "maxEmission": 2, "minFrequency": 60, "maxFrequency": 60,
            "particleTypes": [["#Hare", "#Hare", 1, 1], ["#Snail", "#Snail", 4, 4]]},
        "#Start": {"position": [500, 0]}, "#End": {"position": [-500, 0]},
        "#Hare": {"UIElement": {"size": [100, 10]}}, "#Snail": {"UIElement": {"size": [100, 10]}}})");
    StepSeconds(0.5f);
    // Four children come from the JSON and two are travellers, which are added at the end as
    // children 4 and 5.
    ASSERT_EQ(lane->ChildCount(), 6);
    // The lane runs to the left, so the later traveller is the one further right, and a full width
    // of 100 must lie between the two.
    EXPECT_GE(lane->Child(5)->LocalPosition().x - lane->Child(4)->LocalPosition().x, 99.9f);
    // 650 is one and a half widths beyond the start at 500, and 125 is what half a second covers
    // at 250 units a second.
    EXPECT_NEAR(lane->Child(5)->LocalPosition().x, 650 - 125, 15);
    StepSeconds(5);
    EXPECT_EQ(lane->ChildCount(), 4);
}

TEST_F(Decorations, PilesGrowUpToTheProgressWithTheActorBehind)
{
    const auto trail = InstantiateJson(R"({
        "SplinePiles": {"nodesRoot": "#Path", "actorPivot": "#Path/Mole", "scaleCurve": "linear",
            "distanceScaleCurve": 1, "quadSize": 1, "animationProgress": 0.5},
        "#Path": {"#A": {}, "#B": {"position": [10, 0]}, "#Mole": {"#Hat": {"position": [0, 9]}}}})");
    Step(2);
    const Mesh& mesh = *trail->GetComponent<MeshRenderer>()->GetMesh();
    // The path from A to B is 10 long and carries ten piles of four vertices; the actor under the
    // same root does not count as a node.
    ASSERT_EQ(mesh.VertexCount(), 40);
    int grown = 0;
    // Vertices 0 and 2 are opposite corners. A full quad of size 1 has a diagonal of 1.41, so a
    // pile counts as grown from about 0.71 of its size.
    for (int pile = 0; pile < 10; ++pile)
        grown += glm::distance(mesh.vertices[4 * pile], mesh.vertices[4 * pile + 2]) > 1;
    EXPECT_EQ(grown, 4);
    EXPECT_NEAR(trail->Find("Path/Mole")->Position().x, 3, 1);
}

TEST_F(Decorations, APulseLeavesFilteredSlotsAloneAndIsUndoneWhenDisabled)
{
    const auto object = InstantiateJson(std::string("{") + puppet +
                                        R"(, "SpineColorizer": {"color": "#FF0000"}, "SpineColorPulsator": {}})");
    const Skeleton& skeleton = object->GetComponent<SkeletonPlayer>()->GetSkeleton();
    const auto pulsator = object->GetComponent<SpineColorPulsator>();
    // The filter picks the slots that do pulse: the hat fades while the body keeps its colour.
    pulsator->SetSlotFilter([](const Slot& slot) { return slot.Data().name == "hat"; });
    StepSeconds(0.26f);
    EXPECT_NEAR(skeleton.FindSlot("hat")->color.a, 0, 0.02f);
    EXPECT_EQ(skeleton.FindSlot("body")->color, Color::Red());

    pulsator->SetEnabled(false);
    EXPECT_EQ(skeleton.FindSlot("hat")->color, Color::White());
    // Undoing the pulse gives the hat its own white back but leaves the tint of the colorizer in
    // place.
    EXPECT_EQ(skeleton.tint, Color::Red());
}

TEST_F(Decorations, AFollowerAndPivotsGoByTheTargetsAnimation)
{
    // The second pivot entry leaves out "enable" and thereby switches its object off.
    const auto object = InstantiateJson(std::string("{") + puppet + R"(, "#Follower": {)" + puppet + R"(},
        "#Dust": {"active": false},
        "PlaySyncronizedSpineAnimation": {"targetAnimation": "#.", "spineAnimation": "#Follower",
            "animationToFollow": "Dig", "animationToPlay": "Idle"},
        "SpinePivotEnabler": {"spine": "#.", "pivots": [
            {"pivot": "#Dust", "animName": "Dig", "eventName": "Hit", "enable": true},
            {"pivot": "#Dust", "animName": "Dig", "eventType": "AnimEnded"}]}})");
    AnimationTracks& tracks = object->GetComponent<SkeletonPlayer>()->Tracks();
    const auto follower = object->Find("Follower");
    tracks.Set(0, "Idle", true);
    Step();
    EXPECT_FALSE(follower->IsActiveSelf());

    const auto digging = tracks.Set(0, "Dig", false);
    // At 0.6 the event at 0.5 has passed; another 0.6 goes beyond the duration of 1 and ends the
    // animation.
    StepSeconds(0.6f);
    EXPECT_TRUE(follower->IsActiveSelf() && object->Find("Dust")->IsActiveSelf());
    // The times are equal because the follower's clock is set from the target's, although it plays
    // another animation with a different duration.
    EXPECT_EQ(follower->GetComponent<SkeletonPlayer>()->Tracks().Current(0)->time, digging->time);
    StepSeconds(0.6f);
    EXPECT_FALSE(follower->IsActiveSelf() || object->Find("Dust")->IsActiveSelf());
}

TEST_F(Decorations, SkyLayersMoveByTheirShareAndLayoutsKeepAspects)
{
    const auto sky = InstantiateJson(R"({"SkyBackground": {"emptyArea": "#Area", "layers": [["#Cloud", 0.5]]},
        "#Area": {"UIElement": {"size": [10, 100]}, "UIKeepAspectLayout": {}, "#Wide": {"UIElement": {"size": [50, 25]}}},
        "#Cloud": {}, "#Bird": {"position": [0, -50]}})");
    sky->GetComponent<SkyBackground>()->Initialize(sky->Find("Bird"));
    EXPECT_FLOAT_EQ(sky->Find("Cloud")->Position().y, -50);
    sky->Find("Bird")->SetPosition({0, 150, 0});
    Step(2);
    // The bird has risen by 200 and the layer's share is 0.5, so the cloud goes up by 100 from
    // -50.
    EXPECT_FLOAT_EQ(sky->Find("Cloud")->Position().y, 50);
    // The child's aspect of 2 is kept by filling the area's height of 100, even though the width
    // of 200 goes far beyond the area's 10.
    EXPECT_EQ(ui::GetElementSize(*sky->Find("Area/Wide")), Vector2(200, 100));
}

} // namespace
} // namespace fizzmere::board_view
