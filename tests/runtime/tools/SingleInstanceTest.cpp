#include "runtime/tools/SingleInstance.h"

#include <gmock/gmock.h>

namespace fizzmere::runtime {
namespace {

struct Service : SingleInstance<Service>
{
    explicit Service(bool fails = false)
    {
        if (fails)
            throw Error("broken");
    }

    using SingleInstance::GetInstance;
    using SingleInstance::ResetInstance;
};

TEST(SingleInstance, AFailedConstructionLeavesTheInstanceAsItWas)
{
    EXPECT_THROW((void)New<Service>(true), Error);
    EXPECT_FALSE(Service::GetInstance());

    const Weak<Service> first = New<Service>();
    EXPECT_THAT([] { (void)New<Service>(); },
                testing::ThrowsMessage<Error>(testing::StartsWith("SingleInstance already initialized: type=")));
    EXPECT_TRUE(first && first == Service::GetInstance());

    Service::ResetInstance();
    const auto second = New<Service>();
    EXPECT_EQ(Service::GetInstance(), second);
}

} // namespace
} // namespace fizzmere::runtime
