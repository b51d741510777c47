/*
 * Checks small scene behaviours that follow a skeleton or move an object by themselves. Each test
 * builds its objects from JSON, advances the engine by chosen frame lengths and compares the
 * result with values worked out from the setup. Two of them also replace the skeleton's data
 * halfway, since whatever listens to a player has to find its bones and events again after that.
 */
#include "board_view/animation/BoneFollowers.h"
#include "board_view/animation/MotionBehaviours.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Templates.h"

namespace fizzmere::board_view {
namespace {

using BehavioursTest = EngineTest;

TEST_F(BehavioursTest, FollowersKeepUpWithTheirBoneThroughRebuilds)
{
    // The attachment key at 0.5 seconds empties the slot, which is what switches the glow off
    // after the first step.
    const auto root = InstantiateJson(R"({"rotation": 30, "SkeletonPlayer": {"animation": "Drop", "data": {
        "sheet": "UI/Default", "bones": {"a": {"rotation": 90}}, "slots": {"a": {"sprites": "coin"}},
        "animations": {"Drop": {"duration": 9, "attachment": {"a": [[0.5, null]]}}}}},
      "BoneScaler": {"skeletonRenderer": "#", "boneName": "a", "scale": [2, 3]},
      "BoneSceneObjectEnabler": {"skeletonRenderer": "#", "slotName": "a", "target": "#Glow"},
      "#Glow": {}, "#Arrow": {"BoneRotationFollower": {"skeletonRenderer": "#", "boneName": "a"}}})");
    const auto player = root->GetComponent<SkeletonPlayer>();
    Step(1, 0.5f);
    // The arrow takes the bone's rotation in the world: 30 of the root and 90 of the bone.
    EXPECT_NEAR(root->Find("Arrow")->EulerAngles().z, 120, 0.01f);
    EXPECT_FALSE(root->Find("Glow")->IsActiveSelf());

    // Two rebuilds without a step between them would show up as a second subscription below if a
    // follower subscribed anew without letting go of the old one.
    player->SetData(player->Data());
    player->SetData(player->Data());
    Step();
    // The rebuilt slot shows its coin again, so its target is switched back on.
    EXPECT_TRUE(root->Find("Glow")->IsActiveSelf());
    EXPECT_EQ(player->GetSkeleton().FindBone("a")->local.scale, Vector2(2, 3));
    EXPECT_EQ(player->UpdatingWorld.SubscriberCount(), 1);
    root->GetComponent<BoneScaler>()->DestroyNow();
    EXPECT_FALSE(player->UpdatingWorld.HasSubscribers());
}

TEST_F(BehavioursTest, DustFollowsTheEventsOfWhatPlaysAlsoOnNewData)
{
    const auto root = InstantiateJson(R"({"SkeletonPlayer": {"animation": "Dig", "data": {"bones": {"a": {}},
        "animations": {"Dig": {"duration": 1, "events": [[0.2, "dig_on"], [0.6, "dig_off"]]}}}},
      "SpineParticleEmissionController": {"spine": "#", "StartEvent": "dig_on", "EndEvent": "dig_off",
                                          "diggingParticleEffects": ["#Dust"]},
      "#Dust": {"ParticleEmitter": {}}})");
    const auto player = root->GetComponent<SkeletonPlayer>();
    const auto dust = root->Find("Dust")->GetComponent<ParticleEmitter>();
    // Emission starts switched off, so that only the event can have switched it on.
    dust->SetEmissionEnabled(false);
    // The clock reaches 0.3 and so passes dig_on at 0.2; the next step takes it to 0.7, past
    // dig_off at 0.6.
    Step(1, 0.3f);
    EXPECT_TRUE(dust->IsEmissionEnabled());
    Step(1, 0.4f);
    EXPECT_FALSE(dust->IsEmissionEnabled());

    player->SetData(player->Data());
    player->Tracks().Set(0, "Dig", true);
    // The short step ends before dig_on and gives the controller a frame with the new track; the
    // second one reaches 0.25 and passes the event.
    Step(1, 0.05f);
    Step(1, 0.2f);
    EXPECT_TRUE(dust->IsEmissionEnabled());
}

TEST_F(BehavioursTest, MotionsEndWhereTheyShould)
{
    const auto bouncer =
        InstantiateJson(R"({"position": [5, 7], "BounceAnimation": {"endless": false, "axis": [0, 40]}})");
    const auto ticker = InstantiateJson(R"({"StepRotator": {"steps": 7}})");
    const auto pulser = InstantiateJson(R"({"scale": 2, "ScalePulsator": {}})");
    const auto walker = InstantiateJson(R"({"#A": {}, "#B": {"position": [80, 0]},
      "#Walker": {"MovementAnimation": {"curve": "linear", "nodes": ["#A", "#B"]}}})")
                            ->Find("Walker");

    Step(2, 0.25f);
    EXPECT_NEAR(pulser->LocalScale().x, 2.4f, 0.001f);
    // A seventh of a turn is 51.43 degrees; two steps of 51 whole degrees make 102.
    EXPECT_NEAR(ticker->LocalEulerAngles().z, 102, 0.01f);
    EXPECT_NEAR(walker->LocalPosition().x, 20, 0.01f);
    Step(1, 0.25f);
    // The start at 7 plus the axis of 40 is the top of the bounce, after 0.75 seconds.
    EXPECT_NEAR(bouncer->LocalPosition().y, 47, 0.01f);

    // Switching the object off in mid-pulse has to give back the exact scale it started with,
    // hence the comparison without a tolerance.
    pulser->SetActive(false);
    Step(7, 0.3f);
    EXPECT_EQ(pulser->LocalScale().x, 2);
    EXPECT_EQ(bouncer->LocalPosition(), Vector3(5, 7, 0));
}

TEST_F(BehavioursTest, FartherRenderersAreSortedFirst)
{
    // The nearer object is listed first and the farther one is inactive, so neither the order of
    // the children nor their activity can explain the result. No step is needed before the orders
    // are read.
    const auto root = InstantiateJson(R"({"SortTransformChildrenByZ": {},
      "#Near": {"z": 1, "MeshRenderer": {}}, "#Far": {"z": 5, "active": false, "ParticleEmitter": {}}})");
    EXPECT_EQ(root->Find("Far")->GetComponent<Renderer>()->SortingOrder(), 0);
    EXPECT_EQ(root->Find("Near")->GetComponent<Renderer>()->SortingOrder(), 1);
}

} // namespace
} // namespace fizzmere::board_view
