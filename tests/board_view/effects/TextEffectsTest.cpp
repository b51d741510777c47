#include "board_view/effects/EffectPool.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Templates.h"
#include "ui/text/UILabel.h"

namespace fizzmere::board_view {
namespace {

using TextEffectsTest = EngineTest;

TEST_F(TextEffectsTest, ReusedPointsStartAfreshWithTheirOwnText)
{
    Resources::Override("Effects/Points.template", R"({"#Label": {"UIElement": {}, "UILabel": {}},
      "DriftingPointsEffect": {"label": "#Label", "animatingPivot": "#Label", "duration": 0.5,
                               "curve": [[0, 0], [1, 80]], "fade": [[0, 1], [1, 0]]}})");
    const Ref<EffectPool> pool = EffectPool::CreateInstance(false);
    Weak<ui::UILabel> reused;
    EventToken watch{};
    std::vector<std::string> builtWhileSpawning;
    for (const int points : {60, 1200})
    {
        const auto label = pool->SpawnEffect("Points", {}, 0, {points})->Owner()->GetComponentInChildren<ui::UILabel>();
        if (reused)
        {
            // The copy that comes back builds its label once as it switches on, and with the new points.
            EXPECT_TRUE(label == reused);
            EXPECT_EQ(builtWhileSpawning, std::vector<std::string>{"1200"});
            reused->OnPostFill.Unsubscribe(watch);
        }
        EXPECT_EQ(label->Text(), std::to_string(points));
        EXPECT_EQ(label->Alpha(), 1);
        EXPECT_EQ(label->Owner()->LocalPosition().y, 0);

        EXPECT_TRUE(StepUntil([&] { return !pool->AnyEffectsPlaying(); }, 0.6f));
        EXPECT_EQ(label->Alpha(), 0);
        EXPECT_EQ(label->Owner()->LocalPosition().y, 80);
        if (!reused)
        {
            reused = label;
            watch = reused->OnPostFill.Subscribe([&](ui::MeshData&) { builtWhileSpawning.push_back(reused->Text()); });
        }
    }
}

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
