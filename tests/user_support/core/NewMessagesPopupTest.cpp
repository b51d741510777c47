/*
 * Builds the map popup system of user support around a popup manager that only records, then
 * checks what that system registers. The recorded popup is taken straight from the manager's list
 * and asked to show itself, so no popup routine has to run. The test covers the registration and
 * the offer to the flow, not whether a view appears.
 */
#include "core/types/Type.h"
#include "tests/support/EngineTest.h"
#include "user_support/core/UserSupportNewMessagesPopup.h"
#include "user_support/ui/UserSupportDisplayers.h"

namespace fizzmere::user_support {
namespace {

class RecordingMapPopups : public map::IMapPopupManager
{
public:
    bool IsPopupFlowRunning() const override { return false; }
    const map::PopupResult& GetPopupResult() const override { return result; }
    void ConsumeNewSession() override {}
    void RegisterPopupObject(Ref<map::IMapPopup> popup) override { registered.push_back(std::move(popup)); }
    Routine Run(Ref<map::IPopupManagerProvider>, bool, int) override { co_return; }
    Routine RunCustomLocation(Ref<map::IPopupManagerProvider>, bool, int, map::PopupLocation) override { co_return; }

    map::PopupResult result;
    std::vector<Ref<map::IMapPopup>> registered;
};

using NewMessagesMapPopup = EngineTest;

TEST_F(NewMessagesMapPopup, TheBuilderRegistersOnePopupByItsClassNameAndItAlwaysOffersItsRoutine)
{
    const auto mapPopups = New<RecordingMapPopups>();
    const Ref<Object> arguments[] = {New<UserSupportDisplayers>(), mapPopups};
    const foundation::BuiltSystem built = UserSupportForMapPopupsSystemBuilder().Build(arguments);
    EXPECT_EQ(built.results.size(), 1u);
    // Has to stop the test on failure, because the lines below call front(), which is undefined on
    // an empty vector.
    ASSERT_EQ(mapPopups->registered.size(), 1u);
    EXPECT_EQ(TypeOf(*mapPopups->registered.front()).Name(), "UserSupportNewMessagesPopup");

    for (const int unlocked : {-1, 0, 12})
    {
        // A new flow for each number keeps the expected count at 1, as a shared one would carry
        // popups over from earlier passes.
        map::PopupFlow flow(mapPopups->registered.front(), {});
        mapPopups->registered.front()->TryShowPopup(unlocked, flow);
        EXPECT_EQ(flow.NumberOfPopups(), 1) << "whether anything shows is the popup controller's choice";
    }
}

} // namespace
} // namespace fizzmere::user_support
