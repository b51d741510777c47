/*
 * Tests how a request for a user's picture travels to a widget. The updater picks a provider by
 * the request's type and lets its routine act on the widget, which shows the outcome by switching
 * its child objects on and off. SlowProvider spreads that routine over several frames so that
 * requests can overlap. PortraitLoader sits one step earlier and turns account details into such
 * requests, so it is tested against an updater that merely writes them down.
 */
#include "map/avatars/UserImages.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "foundation/fibers/FiberHelper.h"
#include "map/avatars/PortraitLoader.h"
#include "runtime/random/RandomHelper.h"
#include "runtime/system_info/SystemInfo.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/Templates.h"
#include "tests/support/ViewTest.h"
#include "ui/widgets/quads/UITextureQuad.h"

namespace fizzmere::map {

namespace {

// Records an id once its wait is over, so a request that is replaced during those frames leaves no
// entry in delivered.
class SlowProvider : public IUserImageProvider
{
public:
    std::string Type() const override { return "slow"; }

    Routine UpdateUserImage(std::optional<std::string> id, Weak<IUserImageWidget> widget) override
    {
        widget->ShowLoading();
        co_yield FiberHelper::WaitForFrames(3);
        // The id is dereferenced without a check, so requests sent to this provider must carry
        // one.
        delivered.push_back(*id);
    }

    std::vector<std::string> delivered;
};

// Keeps each request as "type id", with "-" for an absent part, and a cancellation as "cancel".
// One list holds both, so their order can be checked too.
class RecordingUpdater : public IUserImagesUpdater
{
public:
    void UpdateUserImageWidget(const UserImageUpdateParameters& parameters, const Weak<IUserImageWidget>&) override
    {
        requests.push_back(parameters.imageType.value_or("-") + " " + parameters.imageId.value_or("-"));
    }
    void NotifyUserImageWidgetRemoved(const Weak<IUserImageWidget>&) override { requests.push_back("cancel"); }

    std::vector<std::string> requests;
};

// Gives null while the Texture child is inactive, so a texture left on the material from an
// earlier request does not count as shown.
Ref<Texture> PortraitOf(const Weak<IUserImageWidget>& widget)
{
    const auto quad = widget->Transform()->Find("Texture");
    return quad->IsActiveSelf() ? quad->GetComponent<ui::UITextureQuad>()->GetMaterial()->MainTexture() : nullptr;
}

} // namespace

using UserImagesTest = ViewTest;

TEST_F(UserImagesTest, OnlyTheLatestRequestThatAProviderTakesReachesAWidget)
{
    const auto images = New<UserImageProviderRegistry>();
    const auto provider = New<SlowProvider>();
    images->Register(provider);
    const auto updater = New<UserImagesUpdater>(images, New<UserImageFrameProviderRegistry>());
    const Weak<IUserImageWidget> widget = InstantiateUserImageWidget();

    updater->UpdateUserImageWidget({"slow", "first"}, widget);
    // No frame passes between the two requests, so the first is still waiting when this one
    // replaces it, and its id never reaches delivered.
    updater->UpdateUserImageWidget({"slow", "second"}, widget);
    StepSeconds(0.2f);
    // SlowProvider never shows a picture after ShowLoading, so the loading face stays on even once
    // "second" is delivered.
    EXPECT_TRUE(widget->Transform()->Find("Loading")->IsActiveSelf());

    updater->UpdateUserImageWidget({"slow", "third"}, widget);
    // No provider is registered for this type. The request must not stop the one before it, so
    // "third" is still delivered, yet the widget ends up without its loading face.
    updater->UpdateUserImageWidget({"unknown", "fourth"}, widget);
    StepSeconds(0.2f);
    EXPECT_EQ(provider->delivered, (std::vector<std::string>{"second", "third"}));
    EXPECT_FALSE(widget->Transform()->Find("Loading")->IsActiveSelf());
}

TEST_F(UserImagesTest, AnIdAlwaysGetsTheSameStockPortrait)
{
    const auto images = New<UserImageProviderRegistry>();
    images->Register(New<DefaultUserImageProvider>());
    const auto updater = New<UserImagesUpdater>(images, New<UserImageFrameProviderRegistry>());
    const Weak<IUserImageWidget> widget = InstantiateUserImageWidget();
    // Nothing has been requested for this widget yet, so this covers a cancellation that has
    // nothing to cancel.
    updater->NotifyUserImageWidgetRemoved(widget);
    runtime::RandomHelper::SetPortraitList({Resources::Load<Texture>("portrait-0"),
                                            Resources::Load<Texture>("portrait-1"),
                                            Resources::Load<Texture>("portrait-2")});

    std::vector<Ref<Texture>> portraits;
    // The second request leaves out the type and is expected to give the same portrait, so an
    // absent type has to lead to the default provider.
    for (const UserImageUpdateParameters& request :
         {UserImageUpdateParameters{"default", "device-7"}, {std::nullopt, "device-7"}})
    {
        updater->UpdateUserImageWidget(request, widget);
        // The portrait is read without stepping a frame, so the default provider must show it
        // within the update call.
        portraits.push_back(PortraitOf(widget));
    }
    // Without this check, two missing portraits would compare equal and the next line would pass
    // for the wrong reason.
    ASSERT_TRUE(portraits[0]);
    EXPECT_EQ(portraits[1], portraits[0]);

    // This registry has no "google" provider, so the stock portrait from the loop must give way to
    // the Default face instead of lingering.
    updater->UpdateUserImageWidget({"google", "1234"}, widget);
    EXPECT_FALSE(PortraitOf(widget));
    EXPECT_TRUE(widget->Transform()->Find("Default")->IsActiveSelf());
}

TEST_F(UserImagesTest, TheExtensionShowsOneFaceAndOneFrame)
{
    const Weak<IUserImageWidget> widget = InstantiateUserImageWidget();
    // Joins the active faces with "+" in the fixed order of the list, so a face left on by mistake
    // shows up in the comparison.
    const auto visible = [&] {
        std::string faces;
        for (const char* face : {"Loading", "Default", "Sprite", "Texture"})
            if (widget->Transform()->Find(face)->IsActiveSelf())
                faces += std::string(faces.empty() ? "" : "+") + face;
        return faces;
    };
    widget->ShowLoading();
    EXPECT_EQ(visible(), "Loading+Default");
    widget->ShowDefault();
    EXPECT_EQ(visible(), "Default");
    widget->ShowTexture(Resources::Load<Texture>("portrait-1"));
    EXPECT_EQ(visible(), "Texture");

    const Ref<SceneObject> frame = SceneObject::CreateTemplate("Frame");
    frame->AddComponent<ui::UIElement>();
    widget->ShowFrame(frame);
    // Showing a frame again must replace the earlier instance; otherwise the count below would be
    // two.
    widget->ShowFrame(frame);
    Step();
    EXPECT_EQ(widget->Transform()->Find("Frame")->ChildCount(), 1);
    EXPECT_EQ(ui::GetElementSize(*widget->Transform()->Find("Frame")->Child(0)), Vector2(96, 96));

    // Clears a single reference of the widget. ShowLoading must then do nothing rather than fail,
    // which is why Loading stays inactive.
    const auto broken =
        InstantiateJson(R"({"base": "UserImage/UserImageWidget", "UserImageWidgetExtension": {"spritePivot": null}})");
    const Weak<IUserImageWidget> partial = broken->GetComponent<IUserImageWidget>();
    partial->ShowLoading();
    EXPECT_FALSE(broken->Find("Loading")->IsActiveSelf());
}

using PortraitLoaderTest = BootedGameTest;

TEST_F(PortraitLoaderTest, AnAccountNeedsBothItsTypeAndItsId)
{
    BootGame();
    const auto updater = New<RecordingUpdater>();
    const std::string here = Built<runtime::ISystemInfo>()->GetDeviceId();
    PortraitLoader loader(updater, Built<runtime::ISystemInfo>());
    const Weak<IUserImageWidget> widget = InstantiateUserImageWidget();

    loader.UpdatePortrait(widget, {.deviceId = "phone", .accountType = "google", .userId = "42"});
    // A blank user id counts as missing, so the account is ignored and the device id is used:
    // "default phone".
    loader.UpdatePortrait(widget, {.deviceId = "phone", .accountType = "google", .userId = " "});
    // An empty account type also rules out the account. As no device id is given either, the
    // loader falls back to this device's own id.
    loader.UpdatePortrait(widget, {.accountType = "", .userId = "42"});
    loader.CancelPortraitUpdate(widget);
    widget->Transform()->DestroyNow();
    // The widget is destroyed by now, so this call must add nothing after "cancel" in the recorded
    // list.
    loader.UpdatePortrait(widget, {.deviceId = "phone"});
    EXPECT_THAT(updater->requests, testing::ElementsAre("google 42", "default phone", "default " + here, "cancel"));
}

} // namespace fizzmere::map
