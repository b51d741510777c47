/*
 * Tests two screen effects by what they leave behind. MaskOverlay is judged by the pixels of
 * captured frames and by how often the camera behind its texture renders, CameraShaker by the
 * camera's position before, during and after a shake. The fixture shows a white page with an empty
 * element, the Spot, which is up before a test's body begins.
 */
#include "ui/effects/MaskOverlay.h"

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "foundation/fibers/Fiber.h"
#include "tests/support/Pixels.h"
#include "tests/support/Templates.h"
#include "tests/support/ViewTest.h"
#include "ui/effects/CameraShaker.h"

namespace fizzmere::ui {
namespace {

struct ScreenEffects : ViewTest
{
    Weak<UIView> Show(const std::string& children)
    {
        const auto view =
            InstantiateJson(R"({"UIElement": {"size": [640, 960]}, "UIView": {"blockOtherViews": false}, )" + children +
                            "}")
                ->GetComponent<UIView>();
        views->ShowViewInstance(view);
        SettleViews();
        return view;
    }

    // This initializer runs after the base constructor has created the view manager, which Show
    // needs. The Spot's centre is at (320 + 100, 480 + 200), which is (420, 680) in pixels.
    Weak<UIView> page = Show(R"("#Paper": {"base": "UI/Sprite", "spriteName": "white", "size": [640, 960]},
                                "#Spot": {"UIElement": {"size": [200, 200]}, "position": [100, 200]})");
};

TEST_F(ScreenEffects, TheMaskDarkensAllButItsHolesAndTheViewsAboveIt)
{
    Show(R"("#Card": {"base": "UI/Sprite", "spriteName": "white", "size": [100, 100], "position": [0, -300]})");
    // A second overlay, as the next booster or tutorial step makes, draws its holes as the first did.
    for (const int overlayNumber : {1, 2})
    {
        SCOPED_TRACE(overlayNumber);
        const auto overlay = New<MaskOverlay>();
        overlay->SetAlpha(0.75f);
        overlay->SetDepthAboveView(*page);
        overlay->AddUIElements("tutorial", {GetElement(*page->Owner()->Find("Spot"))});
        // Two keys hold the mask and one lets go, so it must stay until the other is released
        // below.
        overlay->Enable("a");
        overlay->Enable("b");
        overlay->Disable("a");
        StepSeconds(0.6f);

        // A capture sees only the frame before it, so the mask must be painted in that frame.
        overlay->Refresh();
        Step();
        const Image screen = CaptureScreen();
        // A mask of alpha 0.75 leaves a quarter of the white page: 255 * 0.25 is about 64.
        EXPECT_THAT(screen.At(100, 100), IsRgb(64, 64, 64));
        // This point is 113 from the centre, inside a square that reaches 100 to each side but
        // outside a circle of radius 100, so the hole has to be square.
        EXPECT_THAT(screen.At(420 + 80, 680 - 80), IsRgb(255, 255, 255));
        // Ten pixels beyond the Spot's right edge, the mask is back.
        EXPECT_THAT(screen.At(420 + 110, 680), IsRgb(64, 64, 64));
        // The centre of the Card, whose view lies above the masked page.
        EXPECT_THAT(screen.At(320, 180), IsRgb(255, 255, 255));

        overlay->Disable("b");
        StepSeconds(0.6f);
        EXPECT_THAT(CaptureScreen().At(100, 100), IsRgb(255, 255, 255));
    }
}

TEST_F(ScreenEffects, TheMaskIsRepaintedOnlyAfterAChange)
{
    const auto overlay = New<MaskOverlay>();
    const auto cutout = overlay->AddCutout();
    overlay->Enable();
    Step(5);
    overlay->Refresh();
    // The first camera that renders into a texture is taken for the mask's painter.
    const auto painter =
        std::ranges::find_if(Camera::All(), [](const auto& camera) { return !!camera->targetTexture; });
    ASSERT_NE(painter, Camera::All().end());
    int repaints = 0;
    (*painter)->AfterRender.Subscribe(overlay.Get(), [&](DrawList&) { ++repaints; });
    // The second before the reset lets earlier repaints finish, so the count covers the change and
    // the ten frames after it.
    const auto repaintsAfter = [&](const std::function<void()>& change) {
        StepSeconds(1);
        repaints = 0;
        change();
        Step(10);
        return repaints;
    };
    EXPECT_EQ(repaintsAfter([] {}), 0);
    EXPECT_EQ(repaintsAfter([&] { cutout->SetOval(true); }), 1);
    // Without a camera, x and y come back as the viewport position, and no repaint is expected.
    EXPECT_EQ(repaintsAfter([&] { cutout->SetFromWorldSpace(nullptr, {0.25f, 0.75f, 3}, {0.5f, 0.5f}); }), 0);
    EXPECT_EQ(cutout->ViewportPosition(), Vector2(0.25f, 0.75f));
    EXPECT_EQ(cutout->ViewportSize(), Vector2(0.5f));
    EXPECT_EQ(repaintsAfter([&] { overlay->Refresh(); }), 3);
    overlay->RemoveAllCutoutsFromLayer();
    // The cutout can still be changed after its removal, but the mask no longer responds.
    EXPECT_EQ(repaintsAfter([&] { cutout->SetOval(false); }), 0);
}

TEST_F(ScreenEffects, AShakePutsTheCamerasBackWhereItFoundThem)
{
    const Weak<SceneObject> camera = page->ViewCamera()->Owner();
    // The second position shows that a shake returns to where it began and not to a fixed place.
    for (const Vector3& rest : {camera->LocalPosition(), Vector3(7, 9, 0)})
    {
        camera->SetLocalPosition(rest);
        const auto shake = New<Fiber>();
        shake->Start(CameraShaker::ShakeDecreasing());
        Step(3);
        EXPECT_NE(camera->LocalPosition(), rest);
        // The fiber is stopped in the middle of the shake, so the position must be restored on
        // termination too.
        shake->Terminate();
        EXPECT_EQ(camera->LocalPosition(), rest);
        EXPECT_FALSE(CameraShaker::IsShaking());
    }
}

} // namespace
} // namespace fizzmere::ui
