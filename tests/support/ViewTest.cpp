/*
 * Plays the part of the player for view tests: taps and the back key go through the Driver,
 * waiting is done by stepping the engine, and pictures come from a graphics device made for the
 * capture. A name is resolved to a point before it is tapped. ViewTest installs localization and
 * creates the view manager, on which PlainScreenTest builds.
 */
#include "tests/support/ViewTest.h"

#include "content/localization/L.h"
#include "content/localization/LocalizationRuntime.h"
#include "core/types/TypeRegistry.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/resources/Resources.h"
#include "tests/support/Templates.h"
#include "tools/drive/Driver.h"
#include "tools/drive/SceneSearch.h"

namespace fizzmere {

void Tap(Vector2 point)
{
    drive::Driver(false).Tap(point);
}

void Tap(std::string_view name)
{
    Tap(drive::TapPointOf(name));
}

void PressBack()
{
    drive::Driver(false).PressBack();
}

void SettleViews()
{
    const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance();
    // Views and fade are tested in the same frame, as one may still run when the other has ended.
    EXPECT_TRUE(EngineTest::StepUntil([&] { return !views->AnyViewsAnimating() && !views->IsFading(); }));
    EngineTest::Step(2);
}

Image CaptureScreen()
{
    GraphicsDevice device;
    device.DrawTargets(Graphics::Frame());
    return device.Capture(Graphics::Frame());
}

void SaveScreenshot(std::string_view name)
{
    // Without the variable no capture is made either.
    if (const char* folder = std::getenv("SCREENSHOTS"))
        CaptureScreen().SavePng(std::filesystem::path(folder) / (std::string(name) + ".png"));
}

Weak<SceneObject> PlaceInView(const Weak<ui::UIView>& view, std::string json)
{
    const Weak<SceneObject> object = InstantiateJson(std::move(json));
    object->SetParent(view->Owner());
    object->SetLayerRecursively(view->Owner()->Layer());
    return object;
}

ViewTest::ViewTest()
{
    content::InstallLocalization({" "});
    views = ui::UIViewManager::CreateInstance({[](std::string_view key) { return L::Get(key); }});
}

PlainScreenTest::PlainScreenTest()
{
    TypeRegistry::Global().Module("Test").Add<PlainScreen>("Screen").Base<ui::UIView>();
    // The component's key has to be the name registered above.
    Resources::Override("Views/Screen.template", R"({"UIElement": {"size": [640, 960]}, "Screen": {}})");
}

} // namespace fizzmere
