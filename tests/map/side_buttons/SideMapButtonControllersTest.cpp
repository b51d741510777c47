/*
 * Follows side buttons from the modules that make them to their place in the map's area. Providers
 * are registered first; when an area starts, the lifecycle handler asks the registry's providers
 * for controllers, puts their buttons into the area and raises an event for each. From then on the
 * controller's check decides whether its button shows. An area that started before the
 * registration is no use here, so the tests call StartArea after it.
 */
#include "map/side_buttons/SideMapButtonControllers.h"

#include "tests/support/EngineTest.h"
#include "tests/support/Widgets.h"
#include "ui/input/UIButton.h"

namespace fizzmere::map {
namespace {

using ui::IsAt;

/// A module's button, shown while `wanted` is set.
struct Controller : ISideMapButtonController
{
    explicit Controller(float height)
    {
        const Weak<SceneObject> object = ui::AddElement({60, height})->Owner();
        object->AddComponent<ui::UIButton>();
        button = object->AddComponent<SideMapButton>();
    }

    // Answers true only for null data, so a button that shows also proves that the area passes
    // none.
    bool VisibilityChecker(const Ref<Object>& data) const override { return !data && *wanted; }
    Weak<SideMapButton> GetSideMapButtonInstance() const override { return button; }

    Weak<SideMapButton> button;
    std::shared_ptr<bool> wanted = std::make_shared<bool>(true);
};

struct Provider : ISideMapButtonControllerProvider
{
    std::vector<Ref<ISideMapButtonController>> CreateButtonControllers() override
    {
        // Keeps only the controllers of the latest call, so made[0] belongs to the area that
        // started last.
        made.clear();
        for (const float height : heights)
            made.push_back(New<Controller>(height));
        return {made.begin(), made.end()};
    }

    std::vector<float> heights;
    std::vector<Ref<Controller>> made;
};

struct SideButtonModules : EngineTest
{
    SideButtonModules()
    {
        handler->SideMapButtonControllerCreated.Subscribe([this](ISideMapButtonController&) { ++created; });
    }

    /// An area of 400 x 600 that starts in the next frame.
    static Weak<SideButtonsArea> StartArea()
    {
        const auto area = ui::AddElement({400, 600})->Owner()->AddComponent<SideButtonsArea>();
        Step();
        return area;
    }

    Ref<SideMapButtonControllerProviderRegistry> registry = New<SideMapButtonControllerProviderRegistry>();
    // Declared after the registry, since members are built in this order and the handler's
    // initializer reads it.
    Ref<SideButtonsAreaLifecycleHandler> handler = New<SideButtonsAreaLifecycleHandler>(registry);
    int created = 0;
};

TEST_F(SideButtonModules, AStartingAreaGetsEveryProvidersButtonsInOrder)
{
    // This area starts while the registry is empty, so no button is created.
    StartArea();
    EXPECT_EQ(created, 0);

    const auto first = New<Provider>();
    first->heights = {100};
    const auto empty = New<Provider>();
    const auto second = New<Provider>();
    second->heights = {80};
    for (const auto& provider : {first, empty, second})
        registry->Register(provider);

    // The side is the SideMapButton's own, Left unless it says otherwise.
    const Weak<SideButtonsArea> area = StartArea();
    EXPECT_EQ(created, 2);
    EXPECT_EQ(first->made[0]->button->Owner()->Parent(), area->Owner());
    // The area's centre is the origin: its left edge is at -400 / 2 = -200 and its top at 600 / 2
    // = 300, so a button 100 high has its centre at 300 - 50 = 250.
    EXPECT_THAT(first->made[0]->button->Owner()->LocalPosition(), IsAt(-200, 250));
    // 300 - 100 - 80 / 2 = 160: directly below the first, as the provider without buttons takes no
    // room.
    EXPECT_THAT(second->made[0]->button->Owner()->LocalPosition(), IsAt(-200, 160));
}

TEST_F(SideButtonModules, AButtonHiddenByItsControllerShowsOnceItsCheckAgrees)
{
    const auto provider = New<Provider>();
    provider->heights = {100};
    registry->Register(provider);
    const Weak<SideButtonsArea> area = StartArea();
    const Ref<Controller> controller = provider->made.at(0);
    *controller->wanted = false;
    area->Init();
    StepSeconds(0.5f);
    EXPECT_FALSE(controller->button->Owner()->IsActiveSelf());

    *controller->wanted = true;
    // The area asks each check about once a second, so the wait is a little longer than that.
    EXPECT_TRUE(StepUntil([&] { return controller->button->Owner()->IsActiveSelf(); }, 1.1f));
}

} // namespace
} // namespace fizzmere::map
