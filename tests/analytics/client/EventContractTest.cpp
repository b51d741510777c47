#include "analytics/client/EventContract.h"

#include "analytics/client/DecoratorRegistry.h"
#include "analytics/client/EventMock.h"
#include "analytics/client/EventParamNameGenerator.h"
#include "core/types/TypeRegistry.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::analytics {
namespace {

using testing::ElementsAre;

struct LevelEvent
{
    RequiredParam<int> level;
    OptionalParam<std::string> trail;
};

struct LevelWonEvent : LevelEvent
{
    OptionalParam<double> seconds;
    int notAParameter = 0;
};

template <class T>
struct Tracer : EventDecorator<T>
{
    explicit Tracer(std::string mark) : mark(std::move(mark)) {}

    void Decorate(T& event) override
    {
        if constexpr (std::is_base_of_v<LevelEvent, T>)
            event.trail = event.trail.ToString() + mark;
        else
            ADD_FAILURE() << "An unrelated decorator ran";
    }

    std::string mark;
};

class EventContract : public EngineTest
{
protected:
    EventContract()
    {
        TypeModule& module = TypeRegistry::Global().Game();
        module.Add<LevelEvent>("Test.LevelEvent").Field("Level", &LevelEvent::level).Field("Trail", &LevelEvent::trail);
        module.Add<LevelWonEvent>("Test.LevelWonEvent")
            .Base<LevelEvent>()
            .Field("Other", &LevelWonEvent::notAParameter)
            .Field("Seconds", &LevelWonEvent::seconds);
    }
};

TEST_F(EventContract, ReadsOwnParametersBeforeInheritedOnes)
{
    LevelWonEvent event;
    event.seconds = 2;
    event.level = std::optional(0);
    event.trail = std::optional<std::string>();

    const std::vector<EventParamInfo> params = GetEventParams(TypeOf<LevelWonEvent>());
    std::vector<std::tuple<std::string, bool, Any>> read;
    for (const EventParamInfo& param : params)
        read.emplace_back(param.member->Name(), param.isRequired, param.GetValue(ValueRef::Of(event)));

    const decltype(read) expected{{"Seconds", false, 2.0}, {"Level", true, 0}, {"Trail", false, Any()}};
    EXPECT_TRUE(read == expected);
}

TEST_F(EventContract, DecoratorsRunByTypeInTheOrderOfRegistration)
{
    DecoratorRegistry decorators;
    decorators.RegisterDecorator(New<Tracer<LevelEvent>>("a"));
    decorators.RegisterDecorator(New<Tracer<EventMock>>("x"));
    decorators.RegisterDecorator(New<Tracer<LevelWonEvent>>("c"));
    decorators.RegisterDecorator(New<Tracer<LevelEvent>>("b"));

    LevelWonEvent event;
    decorators.InvokeDecorators(ValueRef::Of(event));
    EXPECT_EQ(event.trail.ToString(), "abc");
}

TEST_F(EventContract, EncodedNamesCountEachValueTypeApart)
{
    EventParamNameGenerator names;
    const std::vector given{names.GetParamName(TypeOf<int>()), names.GetParamName(TypeOf<float>()),
                            names.GetParamName(TypeOf<int>()), names.GetParamName(TypeOf<DateTime>())};
    EXPECT_THAT(given, ElementsAre("i_param1", std::nullopt, "i_param2", "ts_param1"));

    names.Reset();
    EXPECT_EQ(names.GetParamName(TypeOf<int>()), "i_param1");
    EXPECT_EQ(GetValidEventParamNames().size(), 350u);
}

} // namespace
} // namespace fizzmere::analytics
