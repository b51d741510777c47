// The popups' own widgets on a shown view: a popup that slides in and pops its buttons, the buttons' states and
// answers, the small widgets, the texture rectangle, the clip area and the top camera, and the resources they slide by.

#include "core/types/TypeRegistry.h"
#include "engine/audio/SoundSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "popups/dialogs/MessageBoxView.h"
#include "popups/widgets/AnimatedButton.h"
#include "popups/widgets/Buttons.h"
#include "popups/widgets/CommonCurves.h"
#include "popups/widgets/DialogFrame.h"
#include "popups/widgets/Keyholes.h"
#include "popups/widgets/RenderByTopCamera.h"
#include "popups/widgets/UIClipArea.h"
#include "popups/widgets/UIDynamicBitmapFont.h"
#include "popups/widgets/UIProgressBar.h"
#include "popups/widgets/UISetup.h"
#include "popups/widgets/UITextureCoordRectangle.h"
#include "popups/widgets/ViewAnimatorSlideIn.h"
#include "tests/support/Templates.h"
#include "tests/support/ViewTest.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIWidget.h"
#include "ui/widgets/modifiers/UIFillModifier.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::popups {
namespace {

using namespace ui;
using testing::ElementsAre;

using SampleResourcesTest = ViewTest;

// Goes through the view templates themselves, so a view whose curve name is misspelt or whose
// curve was removed is caught without being shown.
TEST_F(SampleResourcesTest, EverySlidingViewHasItsCurves)
{
    const auto curves = ViewAnimatorCurves::Instance();
    int sliding = 0;
    // Inactive children are searched too, since a part that starts hidden can slide in later.
    for (const Ref<SceneObject>& view : Resources::LoadAll<SceneObject>("Views"))
        for (const Weak<ViewAnimatorSlideIn>& animator :
             view->GetComponentsInChildren<ViewAnimatorSlideIn>(Inactive::Include))
        {
            ++sliding;
            const auto curve = curves->GetCurve(animator->CurveId());
            // This has to be an assertion that stops the test, because the curve is dereferenced
            // on the next line. The message names the view and the curve to look for.
            ASSERT_TRUE(curve) << view->Name() << " slides by \"" << animator->CurveId() << "\"";
            EXPECT_FALSE(curve->in.IsEmpty() || curve->out.IsEmpty()) << animator->CurveId();
        }
    // Without this count the loop would pass just as well if no template had been loaded at all.
    EXPECT_GT(sliding, 10);

    const auto setup = UISetup::Instance();
    for (const auto* sound : {&setup->soundButtonConfirm, &setup->soundButtonNormal, &setup->soundButtonDismiss,
                              &setup->purchaseSuccessful, &setup->itemPutIntoInventory})
        EXPECT_TRUE(sound->sound.clip);
    EXPECT_GT(setup->buttonWobblyScaleIn.Duration(), 0);
    EXPECT_GT(setup->buttonWobblyPress.Duration(), 0);
    EXPECT_FALSE(CommonCurves::Instance()->easeInOut.IsEmpty());
}

// An empty view type whose only use is to be named in the templates that the tests write for
// themselves.
struct SlidingView : UIView
{};

// The fixture adds the empty view type to the game's types and opens a message box as the host.
// Tests of a whole popup write their own template for that type and show it; tests of single
// widgets place them in the host or build them on bare objects.
class WidgetsTest : public ViewTest
{
protected:
    WidgetsTest()
    {
        // The name given here is the key by which a template asks for the component, so the type
        // must be registered before any test shows such a view.
        TypeRegistry::Global().Game().Add<SlidingView>("SlidingView").Base<UIView>();
        host = views->ShowView<MessageBoxView>({"Widgets"})->View();
        SettleViews();
    }

    Weak<UIView> host;
};

// The order on screen differs from the order in the template, which tells the two apart: B stands
// at the upper left, A in the middle and C at the lower right, so they must pop as B, A, C.
TEST_F(WidgetsTest, APopupSlidesInAndPopsItsButtonsInReadingOrder)
{
    // The view's default animator is switched off, so the frame's own slide is the only movement.
    Resources::Override("Views/SlidingView.template", R"({"UIElement": {"size": [640, 960]},
        "SlidingView": {"useDefaultViewAnimator": false},
        "#Frame": {"base": "UI/Popup", "hasClose": false, "ViewAnimatorSlideIn": {"curveId": "Default", "mode": "Left"},
            "#A": {"base": "UI/PrimaryButton", "size": [80, 60]},
            "#B": {"base": "UI/PrimaryButton", "position": [-100, 100], "size": [80, 60]},
            "#C": {"base": "UI/PrimaryButton", "position": [100, -100], "size": [80, 60]}}})");
    const auto shown = views->ShowView<SlidingView>();
    const auto frame = shown->View()->Owner()->Find("Frame");
    const auto camera = shown->View()->ViewCamera();
    // The camera's corners give the screen's width in world units; dividing by the parent's scale
    // turns it into the local units in which the frame's position is read.
    const float screen = (camera->ViewportToWorldPoint({1, 1, 0}).x - camera->ViewportToWorldPoint({0, 0, 0}).x) /
                         frame->Parent()->WorldScale().x;

    float leftmost = 0;
    std::vector<std::pair<std::string, float>> popped;
    const float start = Time::GameTime();
    // Step runs at the end of each round, so the first reading is taken before any frame has
    // passed and the slide's farthest point is not missed.
    for (int frameCount = 0; frameCount < 30; ++frameCount, Step())
    {
        leftmost = std::min(leftmost, frame->LocalPosition().x);
        // A button counts as popped in the first frame in which its scale is above zero, and is
        // noted only once.
        for (const char* name : {"A", "B", "C"})
            if (frame->Find(name)->LocalScale().x > 0 &&
                std::ranges::find(popped, std::string(name), &std::pair<std::string, float>::first) == popped.end())
                popped.emplace_back(name, Time::GameTime() - start);
    }
    // The frame starts a whole screen and 100 units more to the left, so nothing of it shows: on a
    // screen 640 units wide that is -740.
    EXPECT_NEAR(leftmost, -(screen + 100), 0.5f);

    // Each routine step waits for a frame, so the first button is a few frames late.
    ASSERT_EQ(popped.size(), 3u);
    EXPECT_THAT(popped, ElementsAre(testing::Key("B"), testing::Key("A"), testing::Key("C")));
    // The first button is due at 0.1 seconds and the others follow 0.05 apart. The gaps are held
    // to half a frame, since the lateness is the same for each button and cancels out in the
    // difference.
    EXPECT_GE(popped[0].second, 0.1f);
    EXPECT_LE(popped[0].second, 0.1f + 3 * Engine::FrameSeconds);
    EXPECT_NEAR(popped[1].second - popped[0].second, 0.05f, Engine::FrameSeconds / 2);
    EXPECT_NEAR(popped[2].second - popped[1].second, 0.05f, Engine::FrameSeconds / 2);
    SettleViews();
    EXPECT_FLOAT_EQ(frame->LocalPosition().x, 0);
}

// A long column of buttons pops in for longer than the popup slides; the popup counts as animating until the last one
// stands at its full size, so that whatever waits for the views to settle finds every button ready for a tap.
TEST_F(WidgetsTest, APopupIsInPlaceOnlyOnceItsLastButtonIs)
{
    std::string buttons;
    // The heights run from 300 down to -250 in steps of 50, so the template's order is also the
    // reading order. Each piece begins with a comma because it is appended after the animator's
    // entry.
    for (int i = 0; i < 12; ++i)
        buttons += fmt::format(R"(, "#B{}": {{"base": "UI/PrimaryButton", "position": [0, {}], "size": [80, 40]}})", i,
                               300 - 50 * i);
    Resources::Override("Views/SlidingView.template", R"({"UIElement": {"size": [640, 960]},
        "SlidingView": {"useDefaultViewAnimator": false},
        "#Frame": {"base": "UI/Popup", "hasClose": false, "ViewAnimatorSlideIn": {"curveId": "Default", "mode": "Up"})" +
                                                          buttons + "}}");
    const auto shown = views->ShowView<SlidingView>();
    const auto column = shown->View()->Owner()->GetComponentsInChildren<AnimatedButton>();
    // Exactly the twelve buttons may be found, or the last one in the list would not be the last
    // to appear.
    ASSERT_EQ(column.size(), 12u);
    const Weak<AnimatedButton> last = column.back();
    const auto frame = shown->View()->Owner()->Find("Frame");

    int framesWithALateButton = 0;
    // Counts the frames in which the frame already stands at its place while the last button is
    // still appearing and the views still count as animating. The limit of 120 frames keeps a
    // popup that never settles from hanging the test.
    for (int count = 0; count < 120 && views->AnyViewsAnimating(); ++count, Step())
        if (frame->LocalPosition().y == 0 && last->IsAppearing())
            ++framesWithALateButton;
    // At a pace of 0.05 seconds after the first 0.1, the twelfth button starts only at 0.65. If
    // the slide took longer than the column, the checks below would prove nothing.
    EXPECT_GT(framesWithALateButton, 0) << "the column should outlast the slide";
    ASSERT_FALSE(views->AnyViewsAnimating());
    for (const Weak<AnimatedButton>& button : column)
    {
        EXPECT_FALSE(button->IsAppearing());
        // A button that has appeared goes on breathing by up to a hundredth, so its scale is near
        // one but seldom exactly one.
        EXPECT_NEAR(button->Owner()->LocalScale().x, 1, 0.0101f);
    }
}

TEST_F(WidgetsTest, ATapEndsTheWaitBeforeASlide)
{
    // The delay of 2 seconds is longer than the whole test plays, so the frame can only arrive in
    // time if the tap cut the wait short.
    Resources::Override("Views/SlidingView.template", R"({"UIElement": {"size": [640, 960]},
        "SlidingView": {"useDefaultViewAnimator": false},
        "#Frame": {"base": "UI/Popup", "hasClose": false,
                   "ViewAnimatorSlideIn": {"curveId": "Default", "mode": "Up", "delay": 2, "skipOnTap": true}}})");
    const auto shown = views->ShowView<SlidingView>();
    const auto frame = shown->View()->Owner()->Find("Frame");
    StepSeconds(0.5f);
    const float waiting = frame->LocalPosition().y;
    // Half a second in, the frame must still be far off its place; otherwise the tap would have no
    // wait to end.
    EXPECT_GT(waiting, 500);
    Tap(Vector2(270, 480));
    StepSeconds(0.1f);
    // A tenth of a second after the tap the frame is already moving, and half a second later it
    // has arrived, about 1.1 seconds after it was shown.
    EXPECT_LT(frame->LocalPosition().y, waiting);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(frame->LocalPosition().y, 0);
}

TEST_F(WidgetsTest, AButtonPopsInAndBreathesOnlyWhileItIsEnabled)
{
    const auto button =
        PlaceInView(host, R"({"base": "UI/PrimaryButton", "text": "Go"})")->GetComponent<ButtonWithTitle>();
    Step();
    // The argument is a delay. At 0.1 seconds the button still waits at scale zero, and at 0.35 it
    // is 0.15 seconds into its pop, stretched in height.
    button->PlayAppearAnim(0.2f);
    StepSeconds(0.1f);
    EXPECT_EQ(button->Owner()->LocalScale(), Vector3(0));
    StepSeconds(0.25f);
    EXPECT_GT(button->Owner()->LocalScale().y, button->Owner()->LocalScale().x) << "tall and narrow on the way";
    StepSeconds(0.5f);

    // A set keeps only distinct widths, so more than ten in thirty frames means that the button
    // moves, while the two ends hold the breathing within a hundredth of full size.
    std::set<float> widths;
    for (int frame = 0; frame < 30; ++frame, Step())
        widths.insert(button->Owner()->LocalScale().x);
    EXPECT_GT(widths.size(), 10u);
    EXPECT_LE(*widths.rbegin(), 1.01f);
    EXPECT_GE(*widths.begin(), 0.99f);

    button->PlayAppearAnim(0.5f);
    StepSeconds(0.1f);
    // The click comes while the button still waits at scale zero. It must be there by the next
    // frame, and the bound of 0.7 leaves room for the squeeze that a click also gives.
    button->Owner()->SendMessage("OnClick");
    Step();
    EXPECT_GT(button->Owner()->LocalScale().x, 0.7f) << "a click ends the appearing";
    StepSeconds(0.6f);
    EXPECT_NEAR(button->Owner()->LocalScale().x, 1, 0.0101f);

    button->SetDisabled(true);
    Step(5);
    // Disabled, the button must stand at exactly one and not stop wherever its breathing happened
    // to be.
    EXPECT_EQ(button->Owner()->LocalScale(), UIWidget::DefaultVector3One);
    button->SetDisabled(false);
    Step(5);
    EXPECT_NE(button->Owner()->LocalScale(), UIWidget::DefaultVector3One);
}

TEST_F(WidgetsTest, AButtonAnswersAPressInItsFrame)
{
    // The mood chooses the sound, and the test listens for that one clip.
    const Weak<SceneObject> button =
        PlaceInView(host, R"({"base": "UI/PrimaryButton", "text": "Go", "mood": "Dismiss"})");
    StepSeconds(0.5f);
    // The finger's places are in screen pixels, so the button's position goes through the host's
    // camera. 300 pixels higher is well outside the button.
    const Vector2 on(host->ViewCamera()->WorldToScreenPoint(button->Position()));
    const Vector2 off = on + Vector2(0, 300);
    // Looks through every sound source in the scene, since the sound need not play on the button
    // itself, and compares the clip so that no other sound counts.
    const auto heard = [] {
        const Ref<SoundClip>& dismiss = UISetup::Instance()->soundButtonDismiss.sound.clip;
        return std::ranges::any_of(Scene::FindComponents<SoundSource>(), [&](const Weak<SoundSource>& source) {
            return source->IsPlaying() && source->GetClip() == dismiss;
        });
    };

    // Held, it sinks at once and stops breathing; slid off, it springs back, and letting go there does nothing.
    Input::PostMouseMove(on);
    Input::PostMouseButton(MouseButton::Left, true);
    Step();
    EXPECT_NEAR(button->LocalScale().x, 0.9f, 1e-3);
    // Ten frames at the same scale show that breathing has stopped; it would otherwise move the
    // scale by more than the tolerance.
    Step(10);
    EXPECT_NEAR(button->LocalScale().x, 0.9f, 1e-3);
    Input::PostMouseMove(off);
    // The mouse button is still down here, so the spring back comes from leaving the button and
    // not from letting go.
    StepSeconds(0.6f);
    EXPECT_NEAR(button->LocalScale().x, 1, 0.0101f);
    Input::PostMouseButton(MouseButton::Left, false);
    Step();
    EXPECT_FALSE(heard());

    // A tap squeezes it and sounds by its mood in the frame that the finger lifts.
    Input::PostMouseMove(on);
    Input::PostMouseButton(MouseButton::Left, true);
    Step();
    EXPECT_NEAR(button->LocalScale().x, 0.9f, 1e-3);
    Input::PostMouseButton(MouseButton::Left, false);
    Step();
    // The squeeze goes deeper than the held 0.9, which tells a finished tap from a press that is
    // merely still held.
    EXPECT_LT(button->LocalScale().x, 0.9f);
    EXPECT_TRUE(heard());
}

TEST_F(WidgetsTest, ButtonsShowTheirState)
{
    const auto toggle = PlaceInView(host, R"({"base": "UI/ToggleButton", "ButtonToggle": {"isOn": true}})")
                            ->GetComponent<ButtonToggle>();
    Step();
    toggle->SetIsOn(true);
    EXPECT_FALSE(toggle->Owner()->Find("Off")->IsActiveSelf());
    toggle->Owner()->SendMessage("OnClick");
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_TRUE(toggle->Owner()->Find("Off")->IsActiveSelf());
    toggle->SetIsOn(true);
    toggle->SetDisabled(true);
    // The toggle was switched on just before, so showing "Off" here comes from its being disabled.
    EXPECT_TRUE(toggle->Owner()->Find("Off")->IsActiveSelf()) << "a disabled toggle looks off";

    // The "#." reference points at the object itself, so the component recolours the button's own
    // sprite. Only red is listed, and blue therefore falls back to the default state.
    const auto colored = PlaceInView(host, R"({"base": "UI/PrimaryButton", "ButtonColor": {"sprite": "#.",
        "colorInfos": [{"color": "Red", "spriteName": "button-danger"}], "defaultState": {"spriteName": "button-primary"}}})");
    const auto color = colored->GetComponent<ButtonColor>();
    for (const auto& [chosen, sprite] :
         {std::pair{ButtonColor::ColorType::Red, "button-danger"}, {ButtonColor::ColorType::Blue, "button-primary"}})
    {
        color->SetColor(chosen);
        EXPECT_EQ(colored->GetComponent<UISprite>()->SpriteName(), sprite);
    }

    const auto badged = PlaceInView(host, R"({"base": "UI/RoundButton", "#Badge": {"base": "UI/Badge"}})");
    // The component is added by code and not by a template, so its references are filled in by
    // hand before use.
    const auto badge = badged->AddComponent<ButtonWithBadge>();
    badge->badge = badged->Find("Badge");
    badge->badgeLabel = badged->Find("Badge")->GetComponentInChildren<UILabel>();
    // The empty text stands between two others, so the badge has to hide and then come back.
    for (const auto& [text, shown] : {std::pair{"3", true}, {"", false}, {"New", true}})
    {
        badge->SetBadgeText(text);
        EXPECT_EQ(badge->badge->IsActiveSelf(), shown) << text;
    }
}

TEST_F(WidgetsTest, SmallWidgetsDoWhatTheySay)
{
    const auto frame = host->Owner()->GetComponentInChildren<DialogFrame>();
    frame->SetTitleOffset(10);
    EXPECT_EQ(frame->Owner()->Find("Top/Title")->LocalPosition().y, 17);
    // The getter returns the offset that was set, not the title's local height of 17.
    EXPECT_EQ(frame->TitleOffset(), 10);

    // The row and its keyholes are built from bare objects, each with a locked and an unlocked
    // sprite, because only their visibility is tested.
    const auto row = SceneObject::Create("Keys")->AddComponent<GateKeyHoles>();
    for (int i = 0; i < 3; ++i)
    {
        const auto keyhole = SceneObject::Create("Keyhole", row->Owner())->AddComponent<Keyhole>();
        keyhole->keyholeLocked = SceneObject::Create("Locked", keyhole->Owner())->AddComponent<UISprite>();
        keyhole->keyholeUnlocked = SceneObject::Create("Open", keyhole->Owner())->AddComponent<UISprite>();
        row->keyholes.push_back(keyhole);
    }
    // Writes the row as one mark for each keyhole: "-" while the unlocked sprite is hidden, "o"
    // when both sprites show, and "?" when the unlocked one shows alone. An open keyhole must thus
    // keep its locked sprite on.
    const auto opened = [&] {
        std::string marks;
        for (const auto& keyhole : row->keyholes)
            marks += keyhole->keyholeUnlocked->Owner()->IsActiveSelf()
                         ? (keyhole->keyholeLocked->Owner()->IsActiveSelf() ? 'o' : '?')
                         : '-';
        return marks;
    };
    // Keyholes open from the front of the row, and keys beyond the number of keyholes are ignored:
    // 5 keys open just the 3 there are.
    for (const auto& [keys, marks] : {std::pair{0, "---"}, {2, "oo-"}, {5, "ooo"}})
    {
        row->Refresh(keys);
        EXPECT_EQ(opened(), marks) << keys;
    }

    const auto bar = InstantiateJson(R"({"UIElement": {}, "UISprite": {}, "UIFillModifier": {},
        "UIProgressBar": {"fillModifier": "#."}})");
    // Progress above 1 is stored as 1, but -1 is kept as it is and only the fill stops at 0. The
    // fill is not simply the progress either: half way it stands at 0.55.
    for (const auto& [progress, stored, fill] :
         {std::tuple{-1.f, -1.f, 0.f}, {0.f, 0.f, 0.f}, {0.5f, 0.5f, 0.55f}, {2.f, 1.f, 1.f}})
    {
        bar->GetComponent<UIProgressBar>()->SetProgress(progress);
        EXPECT_FLOAT_EQ(bar->GetComponent<UIProgressBar>()->Progress(), stored) << progress;
        EXPECT_FLOAT_EQ(bar->GetComponent<UIFillModifier>()->FillAmount(), fill) << progress;
    }

    const auto font = New<UIDynamicBitmapFont>();
    // With no sizes to choose from, the font falls back to its measuring size.
    EXPECT_EQ(font->RequestSize(10), UIDynamicBitmapFont::MEASURE_SIZE);
    font->renderSizes = {16, 32, 64};
    // The smallest size that is not below the wanted one is taken, so 40 gets 64; above the
    // largest, 100 also gets 64.
    for (const auto& [wanted, size] : {std::pair{10, 16}, {32, 32}, {40, 64}, {100, 64}})
        EXPECT_EQ(font->RequestSize(static_cast<float>(wanted)), size) << wanted;
}

TEST_F(WidgetsTest, ATextureRectangleStretchesAPartOfThePicture)
{
    // Places a sprite with the given corners and returns the lowest and highest texture
    // coordinates of its mesh, which together bound the part of the texture it shows.
    const auto uvsOf = [&](std::string_view corners) {
        const auto quad = PlaceInView(host, R"({"base": "UI/Sprite", "spriteName": "white", "size": [100, 100],
            "UITextureCoordRectangle": {)" + std::string(corners) +
                                                "}}");
        Step(2);
        // The bounds start from far beyond any coordinate on the wrong side, so the first one read
        // replaces both.
        Vector2 low(1e9f), high(-1e9f);
        for (const Vector2& uv : quad->GetComponent<UISprite>()->GetMesh()->uvs)
        {
            low = glm::min(low, uv);
            high = glm::max(high, uv);
        }
        return std::pair{low, high};
    };
    // The plain rectangle is the measure for the others, so the test does not depend on where the
    // picture lies in its texture.
    const auto [low, high] = uvsOf("");
    const auto [same, sameHigh] = uvsOf(R"("startCoord": [0, 0], "endCoord": [1, 1])");
    EXPECT_EQ(same, low);
    EXPECT_EQ(sameHigh, high);
    const auto [rightLow, rightHigh] = uvsOf(R"("startCoord": [0.5, 0])");
    // The corners are fractions of the picture. If it ran from 0.2 to 0.6, a start of 0.5 would
    // put the left edge at 0.4 and leave the right edge at 0.6.
    EXPECT_FLOAT_EQ(rightLow.x, (low.x + high.x) / 2);
    EXPECT_FLOAT_EQ(rightHigh.x, high.x);
    EXPECT_FLOAT_EQ(rightLow.y, low.y);
}

TEST_F(WidgetsTest, AClipAreaGivesItsContentALayerAndACamera)
{
    // Only "#Content" is listed for the camera, yet its child must change layer too, which is why
    // the test looks at the inner object.
    const auto area = PlaceInView(host, R"({"base": "UI/Sprite", "spriteName": "white", "size": [200, 100],
        "UIClipArea": {"camera": "#Clip", "layerToRenderTo": 27, "cameraObjects": ["#Content"]},
        "#Clip": {"Camera": {}}, "#Content": {"#Inner": {}}})");
    // This area is made outside the host and on a layer of its own, to show that the camera and
    // the material are set up there as well.
    const auto unseen = InstantiateJson(R"({"base": "UI/Sprite", "spriteName": "white", "size": [80, 60],
        "UIClipArea": {"camera": "#Clip", "layerToRenderTo": 26}, "#Clip": {"Camera": {}}})");
    unseen->SetLayerRecursively(25);
    Step(2);

    EXPECT_EQ(area->FindDescendant("Inner")->Layer(), 27);
    EXPECT_EQ(area->Find("Clip")->GetComponent<Camera>()->cullingMask, MaskOfLayer(27));
    // The view's input camera must accept the new layer, or taps on the clipped content would no
    // longer reach it.
    EXPECT_TRUE(HasLayer(host->ViewCamera()->Owner()->GetComponent<UICamera>()->eventReceiverMask, 27));
    for (const auto& [clip, height] : {std::pair{area, 100.f}, {unseen, 60.f}})
    {
        const auto camera = clip->Find("Clip")->GetComponent<Camera>();
        // An orthographic size is half the visible height, so the areas of 100 and 60 need 50 and
        // 30 for the camera to cover them exactly.
        EXPECT_EQ(camera->orthographicSize, height / 2);
        const Vector4 rect = clip->GetComponent<Renderer>()->SharedMaterial()->GetVector("_CameraRect");
        EXPECT_NEAR(rect.w, height, 0.01f) << clip->Name();
    }
}

TEST_F(WidgetsTest, TheTopCameraDecidesTheLayer)
{
    const auto object = SceneObject::Create("OnTop");
    // The component goes on the parent before the child exists, so the layer has to be handed down
    // to children that come later.
    object->AddComponent<RenderByTopCamera>();
    const auto child = SceneObject::Create("Child", object);
    // Finds the highest layer that any existing camera draws, leaving the very last layer out, so
    // the test can place its own cameras above the view's.
    int highest = 0;
    for (const Weak<Camera>& camera : Camera::All())
        for (int layer = 0; layer < SceneObject::LayerCount - 1; ++layer)
            if (HasLayer(camera->cullingMask, layer))
                highest = std::max(highest, layer);
    // With the highest layer below 29, the one after it is still below 30, so the two test cameras
    // differ and their order is certain.
    ASSERT_LT(highest, 29) << "the view's cameras leave room for the test's";

    const auto low = SceneObject::Create("Low")->AddComponent<Camera>();
    low->cullingMask = MaskOfLayer(highest + 1);
    const auto high = SceneObject::Create("High")->AddComponent<Camera>();
    high->cullingMask = MaskOfLayer(30);
    Step();
    EXPECT_EQ(child->Layer(), 30);
    // Once the upper camera draws only a layer that was already in use, the lower one has the
    // highest layer, and the object must follow it down on the next frame.
    high->cullingMask = MaskOfLayer(highest);
    Step();
    EXPECT_EQ(child->Layer(), highest + 1);
}

} // namespace
} // namespace fizzmere::popups
