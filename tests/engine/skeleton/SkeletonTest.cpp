/*
 * Plays animations on a small puppet and checks its poses, events, skins and load errors. The
 * fixture supplies the skeleton file as text and makes an inactive player for it, so a test moves
 * time by hand with `Advance`; the first test activates the player to let frames do it. Handlers
 * on the tracks write starts, ends and event names into one list, whose order the tests compare.
 */
#include "core/Error.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Templates.h"

namespace fizzmere {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class SkeletonTest : public EngineTest
{
protected:
    SkeletonTest()
    {
        // Raise turns the arm from 0 to 90 degrees in one second and swaps the hand's sprite at
        // 0.5. Idle has no bone keys, so it leaves the arm as it finds it.
        Resources::Override("Puppet.skeleton", R"({
          "sheet": "UI/Default",
          "bones": {"arm": {"position": [10, 0]}, "hand": {"parent": "arm", "position": [100, 0]}},
          "slots": {"hand": {"sprites": ["coin", "heart"], "size": [20, 10], "color": [1, 1, 0.5]}},
          "skins": {"rich": {"hand": {"coin": {"sprite": "crown", "size": 40, "color": [1, 0.5, 1]}}}},
          "animations": {
            "Raise": {"rotate": {"arm": [[0, 0, "Linear"], [1, 90]]}, "attachment": {"hand": [[0.5, "heart"]]}},
            "Idle": {"duration": 1, "events": [[0, "begin"], [0.5, "middle"]]}}})");
        player = InstantiateJson(R"({"active": false, "SkeletonPlayer": {"data": "Puppet"}})")
                     ->GetComponent<SkeletonPlayer>();
        Tracks().Started.Subscribe([this](int) { heard.push_back("start " + player->AnimationName()); });
        Tracks().Ended.Subscribe([this](int) { heard.push_back("end " + player->AnimationName()); });
        Tracks().EventPassed.Subscribe([this](int, const std::string& name) { heard.push_back(name); });
    }

    AnimationTracks& Tracks() const { return player->Tracks(); }
    Bone& BoneNamed(std::string_view name) const { return *player->GetSkeleton().FindBone(name); }

    Weak<SkeletonPlayer> player;
    std::vector<std::string> heard;
};

TEST_F(SkeletonTest, AOneShotLeavesItsLastPoseAndOnlyAnActivePlayerUpdatesItself)
{
    const Ref<TrackEntry> entry = Tracks().Set(0, "Raise", false);
    Step(5);
    // The player is still inactive, so five frames have not moved the entry.
    EXPECT_EQ(entry->time, 0);

    player->Owner()->SetActive(true);
    StepSeconds(2);
    // The arm stands at (10, 0) and the hand 100 along it. Turned by 90 degrees, the arm carries
    // the hand to (10, 100).
    EXPECT_LT(glm::distance(BoneNamed("hand").WorldPosition(), Vector2(10, 100)), 0.001f);
    EXPECT_EQ(player->GetSkeleton().FindSlot("hand")->attachment->name, "heart");
    EXPECT_FALSE(Tracks().Current(0));
    EXPECT_THAT(heard, ElementsAre("start Raise", "end Raise"));
    EXPECT_THROW(Tracks().Set(0, "Dance", true), Error);
}

TEST_F(SkeletonTest, EveryEventKeyIsPassedOnceHoweverLongTheStep)
{
    const Ref<TrackEntry> entry = Tracks().Set(0, "Idle", true);
    // The clock reads 0, 0, 0.5, 1 and 2.25 after these steps. The key at 0 passes on the first
    // step and not again on the second; the last step passes "middle" at 1.5 and "begin" at 2.
    for (const float seconds : {0.0f, 0.0f, 0.5f, 0.5f, 1.25f})
        player->Advance(seconds);
    // The time of a looping entry runs on and is not wrapped to the duration of 1.
    EXPECT_EQ(entry->time, 2.25f);
    EXPECT_THAT(heard, ElementsAre("start Idle", "begin", "middle", "begin", "middle", "begin"));
}

TEST_F(SkeletonTest, AQueuedEntryStartsOnTheClockOfTheOneBefore)
{
    // A delay of 0 starts the second entry at the first one's end, a positive delay counts from
    // the first one's start, and a negative one back from its end: -0.25 gives 1 - 0.25 = 0.75.
    for (const auto& [delay, start] : {std::pair(0.0f, 1.0f), {0.5f, 0.5f}, {-0.25f, 0.75f}, {1.5f, 1.5f}})
    {
        const Ref<TrackEntry> first = Tracks().Set(0, "Raise", false);
        first->timeScale = 2;
        const Ref<TrackEntry> second = Tracks().Queue(0, "Idle", true, delay);
        // The first entry runs at double speed, so it reaches `start` after half as many seconds.
        // The two steps land 0.0625 s before and after that moment.
        player->Advance(start / 2 - 0.0625f);
        EXPECT_TRUE(Tracks().Current(0) == first);

        player->Advance(0.125f);
        EXPECT_TRUE(Tracks().Current(0) == second);
        EXPECT_EQ(second->time, 0.0625f);
        // The arm keeps the pose that Raise had at the change: 45 degrees for a start of 0.5, and
        // 90 for 1.5, which lies past its end.
        EXPECT_EQ(BoneNamed("arm").local.rotation, 90 * std::min(start, 1.0f));
    }
}

TEST_F(SkeletonTest, HandlersMayChangeTheTrack)
{
    Tracks().Set(0, "Raise", false)->Ended.Subscribe([this] {
        // The entry's own handler clears the track at the first event, so "begin" does not reach
        // the handler on the tracks and is missing from the list.
        Tracks().Set(0, "Idle", true)->EventPassed.Subscribe([this](const std::string&) { Tracks().Clear(0); });
    });
    player->Advance(1);
    player->Advance(5);
    EXPECT_THAT(heard, ElementsAre("start Raise", "end Raise", "start Idle", "end Idle"));
}

TEST_F(SkeletonTest, HooksDecideThePoseAndTheMesh)
{
    const Ref<TrackEntry> entry = Tracks().Set(0, "Raise", true);
    entry->weight = 0.5f;
    // The hook runs after time has moved and before the pose is taken, so 0.25 replaces the 0.9:
    // 22.5 degrees at half weight make 11.25.
    player->UpdatingLocals.Subscribe([&] { entry->time = 0.25f; });
    player->Advance(0.9f);
    EXPECT_EQ(BoneNamed("arm").local.rotation, 11.25f);

    player->UpdatingWorld.Subscribe([&] { BoneNamed("arm").local = {.scale = {2, 2}}; });
    player->UpdateCompleted.Subscribe([&] { BoneNamed("hand").SetWorldPosition({0, 50}); });
    player->Advance(0);
    // The doubled arm scale makes the 20 by 10 sprite 40 by 20. Centred on (0, 50), its lowest
    // corner is (-20, 40).
    EXPECT_EQ(player->MeshToDraw()->CalculateBounds().min, Vector3(-20, 40, 0));
}

TEST_F(SkeletonTest, ASkinShowsAtOnceAndColoursMultiply)
{
    player->GetSkeleton().SetSkin("rich");
    player->GetSkeleton().tint = {0.5f, 1, 1};
    // No `Advance` comes before this, so the mesh itself must pick up the new skin and tint.
    const Mesh& mesh = *player->MeshToDraw();
    EXPECT_EQ(mesh.CalculateBounds().Size(), Vector3(40, 40, 0));
    // Slot (1, 1, 0.5) times skin (1, 0.5, 1) times tint (0.5, 1, 1) gives one half in each
    // channel.
    EXPECT_EQ(mesh.colors[0], Color(0.5f, 0.5f, 0.5f));
    // The skin has no heart of its own, so the slot's is still found.
    EXPECT_TRUE(player->GetSkeleton().FindAttachment("hand", "heart"));
    EXPECT_THROW(player->GetSkeleton().SetSkin("poor"), Error);
}

TEST_F(SkeletonTest, AMistakeInTheFileIsNamedWithItsPlace)
{
    // In the first case the parent does exist but comes after its child, which is refused. In the
    // fourth the key times run backwards, and the second key, index 1, is blamed.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"bones": {"a": {"parent": "b"}, "b": {}}})", "bones.a.parent"},
        {R"({"bones": {"a": {"x": 1}}})", "bones.a.x"},
        {R"({"sheet": "UI/Default", "bones": {"a": {}}, "slots": {"a": {"sprites": "nope"}}})", "no sprite \"nope\""},
        {R"({"bones": {"a": {}}, "animations": {"A": {"rotate": {"a": [[1, 0], [0, 0]]}}}})", "rotate.a[1]"},
        {R"({"bones": {"a": {}}, "slots": {"a": {}}, "animations": {"A": {"attachment": {"a": [[0, "x"]]}}}})", "a[0]"},
    };
    for (const auto& [json, place] : cases)
    {
        Resources::Override("Broken.skeleton", json);
        EXPECT_THAT([] { Resources::Load<SkeletonData>("Broken"); }, ThrowsMessage<Error>(HasSubstr(place)));
    }
}

} // namespace
} // namespace fizzmere
