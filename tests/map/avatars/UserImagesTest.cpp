#include "map/avatars/UserImages.h"

#include "foundation/fibers/FiberHelper.h"
#include "tests/support/ViewTest.h"

namespace fizzmere::map {

namespace {

class SlowProvider : public IUserImageProvider
{
public:
    std::string Type() const override { return "slow"; }

    Routine UpdateUserImage(std::optional<std::string> id, Weak<IUserImageWidget> widget) override
    {
        widget->ShowLoading();
        co_yield FiberHelper::WaitForFrames(3);
        delivered.push_back(*id);
    }

    std::vector<std::string> delivered;
};

} // namespace

using UserImagesTest = ViewTest;

TEST_F(UserImagesTest, OnlyTheLatestRequestReachesAWidget)
{
    const auto images = New<UserImageProviderRegistry>();
    const auto provider = New<SlowProvider>();
    images->Register(provider);
    const auto updater = New<UserImagesUpdater>(images, New<UserImageFrameProviderRegistry>());
    const Weak<IUserImageWidget> widget = InstantiateUserImageWidget();

    updater->UpdateUserImageWidget({"slow", "first"}, widget);
    updater->UpdateUserImageWidget({"slow", "second"}, widget);
    StepSeconds(0.2f);
    EXPECT_TRUE(widget->Transform()->Find("Loading")->IsActiveSelf());

    updater->UpdateUserImageWidget({"slow", "third"}, widget);
    updater->UpdateUserImageWidget({"unknown", "fourth"}, widget);
    StepSeconds(0.2f);
    EXPECT_EQ(provider->delivered, std::vector<std::string>{"second"});
    EXPECT_FALSE(widget->Transform()->Find("Loading")->IsActiveSelf());
}

} // namespace fizzmere::map
