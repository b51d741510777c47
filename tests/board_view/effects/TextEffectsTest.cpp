/*
 * Checks the texts that effects animate: points that drift and fade out of an effect pool, and a
 * label that cycles through several strings. The points tests override the pooled template, spawn
 * from a pool of their own and step frames until the pool reports nothing playing. One of them
 * runs the older pair of drift and fade routines on a second label as a reference, and compares
 * both labels frame by frame.
 */
#include "board_view/effects/TextEffects.h"

#include "board_view/effects/EffectPool.h"
#include "board_view/effects/EffectSteps.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Templates.h"
#include "ui/text/UILabel.h"

namespace fizzmere::board_view {
namespace {

using TextEffectsTest = EngineTest;

// Spawns twice from one pool, so that the second spawn has to take back the copy that the first
// one left drifted to 80 and faded to 0.
TEST_F(TextEffectsTest, ReusedPointsStartAfreshWithTheirOwnText)
{
    Resources::Override("Effects/Points.template", R"({"#Label": {"UIElement": {}, "UILabel": {}},
      "DriftingPointsEffect": {"label": "#Label", "animatingPivot": "#Label", "duration": 0.5,
                               "curve": [[0, 0], [1, 80]], "fade": [[0, 1], [1, 0]]}})");
    const Ref<EffectPool> pool = EffectPool::CreateInstance(false);
    Weak<ui::UILabel> reused;
    EventToken watch{};
    std::vector<std::string> builtWhileSpawning;
    // The texts differ in length as well as in value, so a label left over from the first round
    // shows up in the checks of the second.
    for (const int points : {60, 1200})
    {
        const auto label = pool->SpawnEffect("Points", {}, 0, {points})->Owner()->GetComponentInChildren<ui::UILabel>();
        if (reused)
        {
            // The copy that comes back builds its label once as it switches on, and with the new points.
            EXPECT_TRUE(label == reused);
            // A rebuild with the old text would put "60" in front, and a second build would add
            // another "1200".
            EXPECT_EQ(builtWhileSpawning, std::vector<std::string>{"1200"});
            reused->OnPostFill.Unsubscribe(watch);
        }
        EXPECT_EQ(label->Text(), std::to_string(points));
        // Alpha 1 and height 0 are the first keys of the two curves; the reused copy must be back
        // at them as soon as it is spawned, before a frame is stepped.
        EXPECT_EQ(label->Alpha(), 1);
        EXPECT_EQ(label->Owner()->LocalPosition().y, 0);

        // The curve's times run from 0 to 1 but are fitted into the duration of 0.5, so 0.6 leaves
        // a little slack.
        EXPECT_TRUE(StepUntil([&] { return !pool->AnyEffectsPlaying(); }, 0.6f));
        EXPECT_EQ(label->Alpha(), 0);
        EXPECT_EQ(label->Owner()->LocalPosition().y, 80);
        if (!reused)
        {
            reused = label;
            // Subscribed only after the first copy has finished, so that the list holds just what
            // the label builds while the second spawn runs.
            watch = reused->OnPostFill.Subscribe([&](ui::MeshData&) { builtWhileSpawning.push_back(reused->Text()); });
        }
    }
}

TEST_F(TextEffectsTest, PointsDriftAndFadeFrameByFrameAsADriftAndAFadeSideBySideWould)
{
    // The cases cover a plain run, halves of unequal length (0.4 against 0.7), a fade without
    // keys, uneven frame times with a frame of no time at all, and a drift of a single key that
    // has no length of its own. In the third case eight frames of 0.0625 make exactly 0.5, so the
    // end falls right on a frame.
    struct Case
    {
        float duration;
        std::string curve;
        std::string fade;
        std::vector<float> frameSeconds;
    };
    // The last frame time repeats. A duration of 0 lets each half take its own curve's, so that one may end first.
    const Case cases[] = {
        {0.5f, "[[0, 0], [1, 80]]", "[[0, 1], [1, 0]]", {1 / 60.f}},
        {0, "[[0, 0], [0.3, 50], [0.4, 80]]", "[[0, 1], [0.7, 0]]", {1 / 60.f}},
        {0, "[[0, 0], [0.5, 80]]", "[]", {0.0625f}},
        {0.25f, "[[0, 0], [1, 80]]", "[[0, 1], [1, 0]]", {0.02f, 0, 0.07f, 0.25f / 3, 0.01f}},
        {0, "[[0, 5]]", "[[0, 1], [0.1, 0]]", {1 / 60.f}},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.curve + " " + each.fade);
        Resources::Override("Effects/Points.template", R"({"#Label": {"UIElement": {}, "UILabel": {}},
          "DriftingPointsEffect": {"label": "#Label", "animatingPivot": "#Label", "duration": )" +
                                                           std::to_string(each.duration) + R"(, "curve": )" +
                                                           each.curve + R"(, "fade": )" + each.fade + "}}");
        const Ref<EffectPool> pool = EffectPool::CreateInstance(false);
        const Ref<SceneObject> points = Resources::Require<SceneObject>("Effects/Points");
        // The curves are read back from the loaded template, so the reference runs on the very
        // values that the effect was given.
        const auto& effect = *points->GetComponent<DriftingPointsEffect>();
        const auto reference = InstantiateJson(R"({"UIElement": {}, "UILabel": {}})");
        const auto referenceLabel = reference->GetComponent<ui::UILabel>();
        // The first steps come inside the starts, and take the frame time of the frame before.
        Step(1, each.frameSeconds[0]);
        // What the points did before they had a routine of their own.
        const Ref<Fiber> fiber = New<Fiber>(FiberBucket::Update);
        // The reference must start before the next step, in the same frame as the spawn below, or
        // the two would be a frame apart throughout.
        fiber->Start(FiberHelper::RunParallel(EffectSteps::Drift(reference, effect.curve, effect.duration),
                                              EffectSteps::Fade({referenceLabel}, effect.fade, effect.duration)));
        const auto label = pool->SpawnEffect("Points", {}, 0, {60})->Owner()->GetComponentInChildren<ui::UILabel>();

        int frames = 0;
        // The limit of 200 keeps a routine that does not end from hanging the test; the longest
        // case needs 0.7 seconds, about 42 frames.
        for (; !fiber->IsTerminated() && frames < 200; ++frames)
        {
            EXPECT_EQ(label->Owner()->LocalPosition(), reference->LocalPosition()) << "frame " << frames;
            EXPECT_EQ(label->Alpha(), referenceLabel->Alpha()) << "frame " << frames;
            // The pool has to count the effect as playing for as long as the longer half of the
            // reference runs, not just until the first half is over.
            EXPECT_TRUE(pool->AnyEffectsPlaying()) << "frame " << frames;
            Step(1, each.frameSeconds[std::min<std::size_t>(frames, each.frameSeconds.size() - 1)]);
        }
        // Without this a reference that ended at once would pass with hardly a frame compared.
        EXPECT_GT(frames, 2);
        EXPECT_LT(frames, 200);
        EXPECT_EQ(label->Owner()->LocalPosition(), reference->LocalPosition());
        EXPECT_EQ(label->Alpha(), referenceLabel->Alpha());
        EXPECT_FALSE(pool->AnyEffectsPlaying());
        pool->PoolObject()->Destroy();
        reference->Destroy();
    }
}

// Three texts share 0.9 seconds, 0.3 each. The samples at 0.25, 0.5 and 0.75 fall into the first,
// second and third share, and the one at 1.0 is 0.1 into the next round, which gives "a" again.
TEST_F(TextEffectsTest, AnAnimatedTextGivesEachEntryItsShareAndStartsOver)
{
    const auto label = InstantiateJson(R"({"UIElement": {}, "UILabel": {},
      "TextAnimation": {"label": "#", "duration": 0.9, "curve": "linear", "texts": ["a", "b", "c"]}})")
                           ->GetComponent<ui::UILabel>();
    std::string seen;
    for (int i = 0; i < 4; ++i)
    {
        Step(1, 0.25f);
        seen += label->Text();
    }
    EXPECT_EQ(seen, "abca");
}

} // namespace
} // namespace fizzmere::board_view
