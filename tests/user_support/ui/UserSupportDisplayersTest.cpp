/*
 * Checks how UserSupportDisplayers finds a displayer by type and how ClosableViewDisplayer looks
 * after the controller behind it. A show goes from the registry to the displayer registered for
 * the type, which asks its factory for a controller. The counting factory keeps the controllers it
 * makes, so the tests can tell a reused one from a new one and count its closes. One factory's
 * controllers stay open, the other's close inside ShowView.
 */
#include "user_support/ui/UserSupportDisplayers.h"

#include "core/Error.h"

#include <gmock/gmock.h>

namespace fizzmere::user_support {
namespace {

/// Closes inside ShowView when it has nothing to show, as the new-messages popup does.
class CountingController : public IUIViewController
{
public:
    explicit CountingController(bool closesAtOnce) : closesAtOnce(closesAtOnce) {}

    void ShowView() override
    {
        // Set before Close, which clears it again; the other order would leave a closed controller
        // showing.
        showing = true;
        // ViewClosed is then raised while the caller is still inside its call to ShowView.
        if (closesAtOnce)
            Close();
    }
    bool IsShowing() const override { return showing; }
    void Close() override
    {
        showing = false;
        ++closes;
        ViewClosed.Raise();
    }

    bool closesAtOnce;
    bool showing = false;
    int closes = 0;
};

class CountingFactory : public IViewControllerFactory
{
public:
    Ref<IUIViewController> CreateViewController() override
    {
        made.push_back(New<CountingController>(closesAtOnce));
        return made.back();
    }

    // Read at each creation, so it may change after the factory has gone to its displayer, as the
    // fixture's constructor does.
    bool closesAtOnce = false;
    std::vector<Ref<CountingController>> made;
};

// Stand for the controller types that key the displayers.
class ConversationScreen : public Object
{};
// NewMessagesPopupTest.cpp uses these names too; the unnamed namespaces keep them apart.
class NewMessagesPopup : public Object
{};
class SomeOtherScreen : public Object
{};

struct Displayers : testing::Test
{
    Displayers()
    {
        displayers->Register<ConversationScreen>(New<ClosableViewDisplayer>(screens));
        displayers->Register<NewMessagesPopup>(New<ClosableViewDisplayer>(popups));
        popups->closesAtOnce = true;
    }

    Ref<CountingFactory> screens = New<CountingFactory>();
    Ref<CountingFactory> popups = New<CountingFactory>();
    Ref<UserSupportDisplayers> displayers = New<UserSupportDisplayers>();
};

TEST_F(Displayers, ShowingTwiceMakesOneControllerAndAfterItClosesTheNextShowMakesANewOne)
{
    displayers->ShowView<ConversationScreen>();
    // The controller still shows, so this call makes none.
    displayers->ShowView<ConversationScreen>();
    ASSERT_EQ(screens->made.size(), 1u);
    EXPECT_TRUE(displayers->IsViewShowing<ConversationScreen>());

    displayers->CloseView<ConversationScreen>();
    EXPECT_FALSE(displayers->IsViewShowing<ConversationScreen>());
    EXPECT_EQ(screens->made[0]->closes, 1);

    displayers->CloseView<ConversationScreen>();
    EXPECT_EQ(screens->made[0]->closes, 1) << "an idle displayer closes nothing";

    displayers->ShowView<ConversationScreen>();
    EXPECT_EQ(screens->made.size(), 2u);
}

TEST_F(Displayers, AControllerThatClosesInsideShowViewLeavesTheDisplayerIdle)
{
    displayers->ShowView<NewMessagesPopup>();
    EXPECT_FALSE(displayers->IsViewShowing<NewMessagesPopup>());
    displayers->ShowView<NewMessagesPopup>();
    // Had the displayer kept the closed controller as its current one, the second show would have
    // made none and the size would be 1.
    EXPECT_EQ(popups->made.size(), 2u);
}

TEST_F(Displayers, UnknownAndDoubleRegistrationsThrowWithTheirTexts)
{
    const std::string name = TypeOf<SomeOtherScreen>().Name();
    // Turns a call into the text of the Error it throws. A call that throws nothing yields a text
    // that contains none of the expected ones, so the check fails.
    const auto message = [](const auto& call) {
        try
        {
            call();
        }
        catch (const Error& error)
        {
            return std::string(error.what());
        }
        return std::string("nothing thrown");
    };
    const std::string unknown =
        "UserSupport IUIViewController with type " + name + " isn't registered in UserSupportDisplayers";
    EXPECT_THAT(message([&] { displayers->ShowView<SomeOtherScreen>(); }), testing::HasSubstr(unknown));
    EXPECT_THAT(message([&] { displayers->CloseView<SomeOtherScreen>(); }), testing::HasSubstr(unknown));
    EXPECT_THAT(message([&] { (void)displayers->IsViewShowing<SomeOtherScreen>(); }), testing::HasSubstr(unknown));

    const std::string twice = "UserSupport IUIViewController with type " + TypeOf<ConversationScreen>().Name() +
                              " already registeredinto UserSupportDisplayers";
    EXPECT_THAT(message([&] { displayers->Register<ConversationScreen>(New<ClosableViewDisplayer>(screens)); }),
                testing::HasSubstr(twice));
}

} // namespace
} // namespace fizzmere::user_support
