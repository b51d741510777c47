/*
 * Drives the effect pool and the effects in it frame by frame, mostly with tiny templates written
 * as JSON in the tests. The fixture registers its helper types by name first, since a template can
 * only name types that are registered. Define then puts a template in place, Spawn starts a copy,
 * and stepping frames moves the copy's routine on. Copies that have ended go back to the pool, so
 * several tests spawn a name again and compare scene objects to see that the same instance
 * returns. Results are read from positions, active flags, track weights and mesh contents.
 */
#include "board/rules/components/Power.h"
#include "board_view/effects/EffectPool.h"
#include "board_view/effects/FlightEffects.h"
#include "board_view/effects/MagicEffect.h"
#include "board_view/effects/ScreenEffects.h"
#include "board_view/effects/SplineMesh.h"
#include "core/types/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Templates.h"

namespace fizzmere::board_view {
namespace {

using testing::ElementsAre;

/// Lasts the frames of parameter 0, and fails without it.
struct Countdown : SpawnedEffect
{
    Routine AnimationLogic(EffectParameters parameters) override
    {
        // A count of 0 never yields, so such an effect is over before the spawning call returns.
        for (int frames = At(parameters, 0).Get<int>(); frames > 0; --frames)
            co_yield NextFrame;
    }
    void Ended() override { ++endings; }

    // Counts natural endings only; the tests below rely on it staying 0 after a termination.
    int endings = 0;
};

/// Ends at once.
struct Blink : SpawnedEffect
{
    Routine AnimationLogic(EffectParameters /*parameters*/) override { co_return; }
};

struct Tag : Component
{};

class EffectsTest : public EngineTest
{
protected:
    EffectsTest()
    {
        TypeRegistry::Global().Module("Test").Add<Countdown>("Countdown").Base<SpawnedEffect>();
        TypeRegistry::Global().Module("Test").Add<Blink>("Blink").Base<SpawnedEffect>();
        TypeRegistry::Global().Module("Test").Add<Tag>("Tag").Base<Component>();
        Define("Countdown", R"({"Countdown": {"prewarmAmount": 3}})");
    }

    static void Define(const std::string& name, std::string json)
    {
        // The override has to be in place before the first spawn of that name. Names here match
        // the ones given to SpawnEffect, without folder or extension.
        Resources::Override("Effects/" + name + ".template", std::move(json));
    }

    Weak<SceneObject> Spawn(std::string_view name, EffectParameters parameters = {}) const
    {
        // The z of 99 is there to show that the pool sets the depth itself. The result is
        // dereferenced at once, so names without a template must go to the pool directly.
        return pool->SpawnEffect(name, {0, 0, 99}, 7, std::move(parameters))->Owner();
    }

    // Made without preloading; the test that wants preloaded copies replaces it.
    Ref<EffectPool> pool = EffectPool::CreateInstance(false);
};

TEST_F(EffectsTest, PreloadedEffectsStackInDepthAndAreReused)
{
    pool = EffectPool::CreateInstance(true);
    // Compared again at the end: three effects run at once and one is reused, which the three
    // prewarmed copies must cover without a new child.
    const int preloaded = pool->PoolObject()->ChildCount();
    EXPECT_FALSE(pool->SpawnEffect("Nothing", {}, 0));

    std::vector<Weak<Countdown>> effects;
    std::vector<int> finished;
    for (int i = 0; i < 3; ++i)
    {
        effects.push_back(Spawn("Countdown", {5})->GetComponent<Countdown>());
        effects[i]->onFinished = [&finished, i] { finished.push_back(i); };
        // Depths run -10, -10.1, -10.2, so a later effect lies nearer the front than those still
        // running.
        EXPECT_FLOAT_EQ(effects[i]->Owner()->Position().z, -10 - 0.1f * i);
        EXPECT_EQ(effects[i]->Owner()->Layer(), 7);
    }
    effects[1]->Terminate();
    EXPECT_EQ(effects[1]->endings, 0);
    // The instance just terminated is the one handed out next.
    EXPECT_TRUE(Spawn("Countdown", {5}) == effects[1]->Owner());

    RunToEnd(pool->WaitForNoEffectWithNamePlaying("Countdown"));
    // Number 1 is missing although its instance ran to the end a second time: its old callback
    // must not be called for the termination or for the new run.
    EXPECT_THAT(finished, testing::UnorderedElementsAre(0, 2));
    EXPECT_FALSE(pool->AnyEffectsPlaying());
    EXPECT_EQ(pool->PoolObject()->ChildCount(), preloaded);
}

TEST_F(EffectsTest, HoweverAnEffectEndsItIsNoLongerListed)
{
    EXPECT_FALSE(Spawn("Countdown", {0})->IsActiveSelf());
    EXPECT_TRUE(pool->RunningEffects().empty());

    // Without parameter 0 the routine fails as it starts, and the error reaches the caller. The
    // failed effect must still leave the list.
    EXPECT_ANY_THROW(Spawn("Countdown"));
    EXPECT_TRUE(pool->RunningEffects().empty());

    Spawn("Countdown", {5})->DestroyNow();
    EXPECT_TRUE(pool->RunningEffects().empty());

    // Only the effects that still run put the next one nearer.
    const Weak<SceneObject> first = Spawn("Countdown", {5});
    const Weak<SceneObject> second = Spawn("Countdown", {5});
    EXPECT_FLOAT_EQ(first->Position().z, -10);
    EXPECT_FLOAT_EQ(second->Position().z, -10.1f);
    pool->TerminateAllRunningEffects();
    // Twice the length of the countdowns, so a routine that had survived the termination would
    // have reached its end and raised the count.
    Step(10);
    EXPECT_FALSE(pool->AnyEffectsPlaying() || first->IsActiveSelf() || second->IsActiveSelf());
    EXPECT_EQ(second->GetComponent<Countdown>()->endings, 0);
    // With nothing left running the depth starts again at -10.
    EXPECT_FLOAT_EQ(Spawn("Countdown", {5})->Position().z, -10);
}

TEST_F(EffectsTest, EachSpawnTakesACopyOfTheTemplateOfItsOwnNameWhateverWasSpawnedBefore)
{
    // Names of one length and names that begin alike, more of them than a spawn remembers, by turns and at random.
    const std::vector<std::string> names = {"Ab", "Ac", "Abc", "B", "Bc", "Cb", "Countdown"};
    for (const std::string& name : names)
        Define(name, R"({"Countdown": {}})");
    std::vector<std::size_t> order;
    // Even turns go through the names in order and odd ones jump about: the indices begin 0, 1, 1,
    // 4, 2, 0. The order is fixed, so a failure can be repeated.
    for (std::size_t turn = 0; turn < 3 * names.size(); ++turn)
        order.push_back(turn % 2 == 0 ? turn / 2 % names.size() : (turn * 5 + 3) % names.size());
    for (const std::size_t each : order)
    {
        const std::string& name = names[each];
        // No frame passes in this loop, so the earlier copies are still running and cannot be
        // handed out again.
        const Weak<SceneObject> copy = Spawn(name, {1});
        EXPECT_TRUE(pool->TemplateOf(copy) == Resources::Require<SceneObject>("Effects/" + name)) << name;
        EXPECT_EQ(copy->Name(), name);
    }
    // One name is shorter than the defined ones it begins, the other longer than the one it begins
    // with. Neither has a template, so a match on part of a name would show here.
    EXPECT_FALSE(pool->SpawnEffect("A", {}, 0, {1}));
    EXPECT_FALSE(pool->SpawnEffect("Abcd", {}, 0, {1}));
}

TEST_F(EffectsTest, ACopyStartsItsTemplatesFirstEffectHoweverItsComponentsChangedSinceItWasMade)
{
    // Two effects stand on one object. Only the first, the countdown, is to be started; the tag
    // before it lets the test shift its place.
    Define("Pair", R"({"Tag": {}, "Countdown": {}, "Blink": {}})");
    const Weak<SceneObject> copy = Spawn("Pair", {1});
    const Weak<Countdown> first = copy->GetComponent<Countdown>();
    Step(3);
    ASSERT_FALSE(copy->IsActiveSelf());

    // Without the component before it, the effect stands one place nearer the front.
    copy->GetComponent<Tag>()->DestroyNow();
    EXPECT_TRUE(pool->SpawnEffect("Pair", {}, 0, {1}) == first);
    Step(3);

    // With another at the end, the copy has as many components as its template again.
    copy->AddComponent<Tag>();
    // The number of components matches the template, but their order is now countdown, blink, tag.
    // Going by the old place would start the blink instead.
    EXPECT_TRUE(pool->SpawnEffect("Pair", {}, 0, {1}) == first);
    Step(3);
    // One ending for each of the three spawns, so the countdown really ran each time.
    EXPECT_EQ(first->endings, 3);
}

TEST_F(EffectsTest, ASpawnerKeepsItsRhythmAndEndsOnlyItsOwnRunningEffectsWhenDisabled)
{
    Define("Puff", R"({"ParticleEffect": {"particles": "#"}, "ParticleEmitter": {"duration": 0.8, "lifetime": 0}})");
    const auto spawner = InstantiateJson(R"({"#Spot": {"position": [30, 40]}, "EffectSpawner": {"spawners": [
      {"Effect": "Puff", "spawnLocation": "#Spot", "minFrequency": 0.5, "maxFrequency": 0.5}]}})");
    std::vector<int> frames;
    std::vector<Weak<SceneObject>> puffs;
    int frame = 0;
    // Notes the frame and the object of each puff, as the instances change hands later.
    pool->EffectSpawned.Subscribe([&](std::string_view, Weak<SpawnedEffect> puff) {
        frames.push_back(frame);
        puffs.push_back(puff->Owner());
    });
    // Twelve frames of 0.125 s make 1.5 s. The spawner's interval of 0.5 s is four frames, and a
    // puff of 0.8 s outlives the start of the next one.
    for (; frame < 12; ++frame)
        Step(1, 0.125f);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1] - frames[0], 4);
    const Weak<SpawnedEffect> second = pool->RunningEffects().back();
    EXPECT_EQ(Vector2(second->Owner()->Position()), Vector2(30, 40));

    // The first has ended; whoever takes its instance next must not lose it to the spawner.
    ASSERT_EQ(pool->RunningEffects().size(), 1u);
    // The pool gives out the first puff's instance again, this time for the test. The spawner once
    // started an effect on it but must no longer end it.
    const Weak<SceneObject> borrowed = pool->SpawnEffect("Puff", {}, 0)->Owner();
    ASSERT_TRUE(borrowed == puffs[0]);
    spawner->SetActive(false);
    EXPECT_FALSE(second->Owner()->IsActiveSelf());
    EXPECT_TRUE(borrowed->IsActiveSelf());
    EXPECT_EQ(pool->RunningEffects().size(), 1u);
}

TEST_F(EffectsTest, ALookTurnsTowardsAHeldPointerAndBackWhenItIsReleased)
{
    InstantiateJson(R"({"z": -10, "Camera": {"orthographicSize": 200}})");
    const auto looker = InstantiateJson(R"({"SkeletonPlayer": {"data": {"bones": {"a": {}}, "animations": {
        "IdleBase": {"duration": 1}, "IdleUp": {"duration": 1}, "IdleRight": {"duration": 1},
        "IdleDown": {"duration": 1}, "IdleLeft": {"duration": 1}}}}, "SpineLookAt": {"spine": "#"}})");
    // Reads the weights of the five idle tracks. Track 2 is the one that should gain with the
    // pointer at the right edge.
    const auto weights = [&] {
        std::vector<float> all;
        for (int track = 0; track < 5; ++track)
            all.push_back(looker->GetComponent<SkeletonPlayer>()->Tracks().Current(track)->weight);
        return all;
    };
    // Right edge, half way up. Merely moving the pointer there must not turn the look, as no
    // button is held.
    Input::PostMouseMove({static_cast<float>(Screen::Width()), Screen::Height() / 2.0f});
    Step(3);
    EXPECT_THAT(weights(), ElementsAre(1, 0, 0, 0, 0));

    Input::PostMouseButton(MouseButton::Left, true);
    StepSeconds(0.2f);
    // Half way through, the weight must lie between the ends, which rules out a jump. After
    // another 0.2 s the turn is complete.
    EXPECT_GT(weights()[2], 0.3f);
    EXPECT_LT(weights()[2], 0.9f);
    StepSeconds(0.2f);
    EXPECT_THAT(weights(), ElementsAre(0, 0, 1, 0, 0));

    Input::PostMouseButton(MouseButton::Left, false);
    StepSeconds(0.4f);
    EXPECT_THAT(weights(), ElementsAre(1, 0, 0, 0, 0));
}

TEST_F(EffectsTest, AGroupLastsAsLongAsItsSlowestPart)
{
    Define("Group", R"({"GroupEffect": {"subEffects": ["#Quick", "#Slow"]}, "#Quick": {"Countdown": {}},
      "#Slow": {"ParticleEffect": {"particles": "#."},
                "ParticleEmitter": {"startDelay": 0.2, "duration": 1, "lifetime": 0.5}}})");
    // The slow part takes 0.2 + 1 + 0.5 = 1.7 s, about 102 frames at 60 a second, while the quick
    // one is done after two. The margin allows for a few frames at start and end.
    EXPECT_NEAR(RunToEnd(Spawn("Group", {2})->GetComponent<GroupEffect>()->WaitUntilFinished()), 103, 3);
    EXPECT_FALSE(pool->AnyEffectsPlaying());
}

TEST_F(EffectsTest, MagicSendsAllRaysAtOnceAndExplodesASecondLater)
{
    Define("MagicEffect", R"({"SoundReference": {}, "#Ball": {"UISprite": {}},
      "MagicEffect": {"rayStartLocation": "#Ball", "sprite": "#Ball", "scalePivot": "#Ball", "sound": "#"}})");
    Define("MagicRayEffect", R"({"SoundReference": {}, "MeshRenderer": {}, "SplineMesh": {"alphaCurve": 1},
      "#Hit": {"ParticleEmitter": {}}, "MagicRayEffect": {"mesh": "#", "rayHitEffect": "#Hit", "sound": "#"}})");
    Define("MagicExplodeEffect", R"({"ParticleEmitter": {}, "ParticleEffect": {"particles": "#"}})");

    std::map<std::string, int> spawned;
    pool->EffectSpawned.Subscribe([&](std::string_view name, auto) { ++spawned[std::string(name)]; });
    // Five targets in one spot still call for five rays.
    const auto magic =
        Spawn("MagicEffect", {Any(MagicEffect::Parameters{.targets = std::vector(5, Vector3(300, 0, 0))})});
    ASSERT_TRUE(StepUntil([&] { return spawned["MagicRayEffect"] > 0; }));
    // The loop above stops in the first frame that has a ray, so a count of 5 means that they all
    // left in that frame.
    EXPECT_EQ(spawned["MagicRayEffect"], 5);

    const auto beam = pool->RunningEffects().back()->Owner()->GetComponent<MeshRenderer>();
    EXPECT_GT(beam->Owner()->Position().z, magic->Position().z);
    // The rays start at the ball, so their beams must follow it to x = 100 while their far end
    // stays at 300.
    magic->SetPosition({100, 0, -10});
    // Stops just short of the second after which the explosion is due; the next 0.1 s carries the
    // clock past it.
    StepSeconds(0.95f);
    EXPECT_NEAR(beam->WorldBounds().min.x, 100, 0.01f);
    EXPECT_NEAR(beam->WorldBounds().max.x, 300, 0.01f);
    EXPECT_EQ(spawned["MagicExplodeEffect"], 0);

    StepSeconds(0.1f);
    EXPECT_EQ(spawned["MagicExplodeEffect"], 1);
    // The magic is over and its instance is taken again, now at x = 0, while an old ray is still
    // in view. That ray's start must stay at 100 and not jump to the ball's new place.
    EXPECT_TRUE(Spawn("MagicEffect", {Any(MagicEffect::Parameters{})}) == magic);
    Step();
    EXPECT_NEAR(beam->WorldBounds().min.x, 100, 0.01f);
    EXPECT_TRUE(StepUntil([&] { return !pool->AnyEffectsPlaying(); }, 3));
}

// A beam is built from where its ray stands in the frame, and only then: not again while it holds still.
TEST_F(EffectsTest, ARayBuildsItsBeamOnceAFrameWhileItGrowsAndAgainOnlyWhenItsStartMoves)
{
    Define("MagicRayEffect", R"({"SoundReference": {}, "MeshRenderer": {}, "SplineMesh": {"alphaCurve": 1},
      "#Hit": {"ParticleEmitter": {}}, "MagicRayEffect": {"mesh": "#", "rayHitEffect": "#Hit", "sound": "#"}})");
    const Weak<SceneObject> start = SceneObject::Create();
    const Weak<SceneObject> ray = Spawn("MagicRayEffect", {Any(MagicRayEffect::Parameters{
                                                              .startTransform = start,
                                                              .targetWorldPosition = {300, 0, 0},
                                                              .rayAppearDuration = 0.5f,
                                                              .rayFireDuration = 1,
                                                              .rayDisappearDuration = 0.2f,
                                                          })});
    int builds = 0;
    ray->GetComponent<SplineMesh>()->MeshUpdated.Subscribe([&](Spline2&, Spline2&) { ++builds; });
    // Clears the count first, so builds of earlier frames do not mix in.
    const auto buildsInAFrame = [&] {
        builds = 0;
        Step();
        return builds;
    };
    const auto beam = ray->GetComponent<MeshRenderer>();

    // It grows from the frame after the one in which it started.
    Step();
    // Ten frames lie well inside the half second of growth, so the beam changes in each of them.
    for (int frame = 0; frame < 10; ++frame)
        EXPECT_EQ(buildsInAFrame(), 1) << frame;
    // About 0.68 s have now passed: the growth of 0.5 s is over and the ray has not begun to
    // disappear, so there is nothing to rebuild.
    StepSeconds(0.5f);
    EXPECT_EQ(buildsInAFrame(), 0);
    EXPECT_NEAR(beam->WorldBounds().max.x, 300, 0.01f);

    start->SetPosition({100, 0, 0});
    EXPECT_EQ(buildsInAFrame(), 1);
    EXPECT_NEAR(beam->WorldBounds().min.x, 100, 0.01f);
    EXPECT_EQ(buildsInAFrame(), 0);
}

TEST_F(EffectsTest, ARocketKeepsItsTurnUntilItIsGivenAnother)
{
    using Direction = board::Rotatable::DirectionType;
    Define("Rocket", R"({"#Turn": {"#Rocket": {"rotation": 180}}, "RocketEffect": {"rockets": ["#Rocket"],
      "rotationPivot": "#Turn", "pivotsToHideWhenComplete": ["#Rocket"], "distance": 500, "duration": 0.5}})");

    // The middle flight names no direction. The same pooled rocket should still be turned as the
    // first flight left it, and so end at (0, -500) again.
    const std::pair<EffectParameters, Vector2> flights[] = {
        {{Direction::Vertical}, {0, -500}}, {{}, {0, -500}}, {{Direction::Horizontal}, {-500, 0}}};
    for (const auto& [parameters, end] : flights)
    {
        const Weak<SceneObject> rocket = Spawn("Rocket", parameters)->FindDescendant("Rocket");
        // The previous flight hid the rocket when it was complete, so a new spawn has to show it
        // again.
        EXPECT_TRUE(rocket->IsActiveInHierarchy());
        StepSeconds(1);
        EXPECT_LT(glm::distance(Vector2(rocket->Position()), end), 0.01f);
    }
}

TEST_F(EffectsTest, ARocketFliesAndLingersFrameByFrameAsAnAnimationAndAWaitWould)
{
    Define("Rocket", R"({"#Rocket": {}, "RocketEffect": {"rockets": ["#Rocket"], "distance": 100,
      "movementCurve": [[0, 0], [0.25, 3], [0.5, 14]], "waitTimeBeforeTermination": 0.25}})");
    // The reference below takes its timing from the template itself, so both sides use the same
    // numbers.
    const auto& effect = *Resources::Require<SceneObject>("Effects/Rocket")->GetComponent<RocketEffect>();
    // Frame times that land on the ends exactly, and others that do not.
    for (const float frameSeconds : {0.0625f, 1 / 60.f})
    {
        SCOPED_TRACE(frameSeconds);
        // One frame of the new length passes first, so neither side starts on the frame length of
        // the round before.
        Step(1, frameSeconds);
        // What the flight did when it ran an animation and then a wait, each on a routine of its own.
        const auto reference = InstantiateJson("{}");
        const Ref<Fiber> fiber = New<Fiber>(FiberBucket::Update);
        fiber->Start(FiberHelper::RunSerial(
            FiberAnimation::Animate(effect.duration, effect.movementCurve,
                                    [&](float progress) { reference->SetLocalPosition({100 * progress, 0, 0}); }),
            FiberHelper::Wait(effect.waitTimeBeforeTermination)));
        const Weak<SceneObject> rocket = Spawn("Rocket", {})->FindDescendant("Rocket");

        int frames = 0;
        // The limit of 100 frames keeps the test from hanging if the reference should not end.
        for (; !fiber->IsTerminated() && frames < 100; ++frames)
        {
            EXPECT_EQ(rocket->LocalPosition(), reference->LocalPosition()) << "frame " << frames;
            // The effect must run as long as the reference does, and the check after the loop
            // wants it gone in the frame in which the reference ends.
            EXPECT_TRUE(pool->AnyEffectsPlaying()) << "frame " << frames;
            Step(1, frameSeconds);
        }
        EXPECT_GT(frames, 10);
        // The curve ends at 14, and 14 times the distance of 100 is 1400.
        EXPECT_EQ(rocket->LocalPosition(), Vector3(1400, 0, 0));
        EXPECT_FALSE(pool->AnyEffectsPlaying());
        reference->Destroy();
    }
}

/// Puts its camera over the target in the late updates, after every routine has moved things.
struct LateDolly : Component
{
    void LateUpdate() override
    {
        // The target is empty between adding the component and setting it, and a weak reference
        // also turns empty once its object is gone.
        if (target)
            Owner()->SetPosition({target->Position().x, 0, Owner()->Position().z});
    }

    Weak<SceneObject> target;
};

TEST_F(EffectsTest, ARocketIsHiddenOnlyWhileNoCameraSeesAnyOfIt)
{
    // The camera sees x from -200 to 200. The body's flame trails its nose by 150, so the body stays in sight until
    // its centre is 370 along; it is hidden within the next few frames, 17 apart.
    Screen::Resize(400, 400);
    const Weak<SceneObject> eye = SceneObject::Create();
    eye->SetPosition({0, 0, -100});
    eye->AddComponent<Camera>()->orthographicSize = 200;
    Define("Rocket", R"({"#Rocket": {"#Body": {
        "#Nose": {"UIElement": {}, "UISprite": {}, "size": [40, 40], "spriteName": "coin"},
        "#Flame": {"UIElement": {}, "UISprite": {}, "size": [40, 40], "spriteName": "coin", "position": [-150, 0]}}},
      "RocketEffect": {"rockets": ["#Rocket"], "pivotsToHideWhenComplete": ["#Body"], "distance": 100,
        "movementCurve": [[0, 0], [1, 10]], "duration": 1}})");

    const Weak<SceneObject> effect = Spawn("Rocket");
    const Weak<SceneObject> rocket = effect->FindDescendant("Rocket");
    const Weak<SceneObject> body = effect->FindDescendant("Body");
    Step();
    // Nose and flame are two equal sprites, so half of this count means that just one of them was
    // drawn.
    const std::size_t whole = Graphics::Frame().Vertices().size();
    ASSERT_GT(whole, 0u);

    bool wasFlameAloneDrawn = false;
    // The flight goes to 10 * 100 = 1000, so at 500 the rocket is still under way for the camera
    // check below.
    while (rocket->Position().x < 500)
    {
        Step();
        const float x = rocket->Position().x;
        const std::size_t drawn = Graphics::Frame().Vertices().size();
        if (x < 370)
        {
            EXPECT_TRUE(body->IsActiveSelf()) << x;
            EXPECT_GT(drawn, 0u) << x;
            // The nose is 40 wide and leaves at 200 + 20 = 220. The flame, 150 behind, leaves at
            // 370, so in between it is alone in the picture.
            wasFlameAloneDrawn = wasFlameAloneDrawn || (x > 220 && drawn == whole / 2);
        }
        else if (x > 450)
        {
            EXPECT_FALSE(body->IsActiveSelf()) << x;
        }
        if (!body->IsActiveSelf())
            EXPECT_EQ(drawn, 0u) << x;
    }
    EXPECT_TRUE(wasFlameAloneDrawn);

    // A camera that the late updates move over the rocket sees it in that very frame.
    eye->AddComponent<LateDolly>()->target = rocket;
    Step();
    EXPECT_TRUE(body->IsActiveSelf());
    EXPECT_EQ(Graphics::Frame().Vertices().size(), whole);

    EXPECT_TRUE(StepUntil([&] { return !pool->AnyEffectsPlaying(); }, 2));
    EXPECT_FALSE(body->IsActiveSelf());
    // The same instance comes back, and its body, hidden at the end of the flight, must be visible
    // again.
    EXPECT_TRUE(Spawn("Rocket") == effect);
    EXPECT_TRUE(body->IsActiveSelf());
}

TEST_F(EffectsTest, LeavesHoldUntilTheyAreReleased)
{
    Define("Leaves", R"({"LeavesEffect": {"spine": "#", "scaler": "#"}, "SkeletonPlayer": {"data": {
      "bones": {"a": {}}, "animations": {"animation": {"rotate": {"a": [[0, 0, "Linear"], [3, 90]]}}}}}})");
    // The effect shares this object, so clearing the flag later releases the running leaves.
    const auto release = New<LeavesEffect::Parameters>();
    const auto bone = Spawn("Leaves", {release})->GetComponent<SkeletonPlayer>()->GetSkeleton().FindBone("a");
    StepSeconds(5);
    // The bone turns 90 degrees in 3 s, or 30 a second, so 23 degrees is about 0.77 s into the
    // animation. Five seconds would have passed its end, so the leaves are holding.
    EXPECT_NEAR(bone->local.rotation, 23, 0.001f);

    release->wait = false;
    EXPECT_TRUE(StepUntil([&] { return !pool->AnyEffectsPlaying(); }, 1));
    EXPECT_NEAR(bone->local.rotation, 62, 0.001f);
}

TEST_F(EffectsTest, ARibbonDrawsItsWindowInSteps)
{
    const auto root =
        InstantiateJson(R"({"MeshRenderer": {}, "SplineMesh": {"length": 1, "nodePositions": [[0, 0], [200, 0]]}})");
    const auto ribbon = root->GetComponent<SplineMesh>();
    ribbon->UpdateMesh();
    // Fetched once and read after later updates, so a rebuild has to fill this same mesh.
    const Ref<Mesh> mesh = root->GetComponent<MeshRenderer>()->GetMesh();
    // The numbers fit five rows of four vertices with three quads between neighbouring rows: 4 * 3
    // * 6 = 72 indices.
    EXPECT_THAT((std::vector{mesh->vertices.size(), mesh->Triangles().size()}), ElementsAre(20, 72));

    ribbon->position = ribbon->length = 0.5f;
    ribbon->UpdateMesh();
    // The window starts half way along the 200 long ribbon, at x = 100.
    EXPECT_LT(glm::distance(mesh->CalculateBounds().min, Vector3(100, -4, 0)), 0.001f);

    // A window of no length leaves an empty mesh, not a sliver.
    ribbon->length = 0;
    ribbon->UpdateMesh();
    EXPECT_TRUE(mesh->vertices.empty());
}

TEST_F(EffectsTest, ARibbonRebuiltAlongNewPointsDrawsAsAFreshOne)
{
    constexpr std::string_view Ribbon = R"({"MeshRenderer": {}, "SplineMesh": {"length": 1, "nodePositions": %s}})";
    const auto make = [&](std::string_view nodes) {
        std::string json(Ribbon);
        json.replace(json.find("%s"), 2, nodes);
        return InstantiateJson(json)->GetComponent<SplineMesh>();
    };
    // Starts with four nodes and goes down to two, so anything left over from the longer ribbon
    // would show in the comparison.
    const auto reused = make("[[0, 0], [120, 80], [260, 0], [300, 40]]");
    reused->UpdateMesh();
    reused->nodePositions = {Vector3(0, 0, 0), Vector3(0, 150, 0)};
    reused->UpdateMesh();
    const auto fresh = make("[[0, 0], [0, 150]]");
    fresh->UpdateMesh();

    const auto meshOf = [](const Weak<SplineMesh>& ribbon) {
        return ribbon->Owner()->GetComponent<MeshRenderer>()->GetMesh();
    };
    const Ref<Mesh> rebuilt = meshOf(reused);
    const Ref<Mesh> expected = meshOf(fresh);
    // Two empty meshes would also be equal, so the fresh one must contain something first.
    ASSERT_FALSE(expected->vertices.empty());
    EXPECT_EQ(rebuilt->vertices, expected->vertices);
    EXPECT_EQ(rebuilt->uvs, expected->uvs);
    EXPECT_EQ(rebuilt->colors, expected->colors);
    EXPECT_EQ(rebuilt->Triangles(), expected->Triangles());
}

} // namespace
} // namespace fizzmere::board_view
