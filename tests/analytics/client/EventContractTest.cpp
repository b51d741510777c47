/*
 * Checks how event classes become data: which parameters are read from them and in what order,
 * what a definition carries, which decorators touch an event, and how encoded parameter names are
 * numbered. The fixture's constructor registers a small family of event structs with the global
 * type registry, and the tests then reach them through TypeOf and ValueRef. Registration therefore
 * has to come before any lookup. One test registers a further struct of its own because it needs
 * the descriptive attributes.
 */
#include "analytics/client/EventContract.h"

#include "analytics/client/DecoratorRegistry.h"
#include "analytics/client/EventMock.h"
#include "analytics/client/EventParamNameGenerator.h"
#include "analytics/pipeline/EventDefinition.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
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
    // Registered below as the field "Other" although it is a plain int, so that the tests can tell
    // a registered field from an event parameter.
    int notAParameter = 0;
};

// Registers a "Level" of its own next to the inherited one, so that the same parameter name occurs
// twice in one event.
struct ShadowingEvent : LevelEvent
{
    OptionalParam<int> level;
};

// Leaves its mark at the end of the event's trail, so the final text shows which decorators ran
// and in what sequence.
template <class T>
struct Tracer : EventDecorator<T>
{
    explicit Tracer(std::string mark) : mark(std::move(mark)) {}

    void Decorate(T& event) override
    {
        // The branch must be chosen at compile time: an event type outside the LevelEvent family
        // need not have a trail, and the assignment would not compile for it.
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
        module.Add<ShadowingEvent>("Test.ShadowingEvent")
            .Base<LevelEvent>()
            .Field("Level", &ShadowingEvent::level)
            .Attributes(EventAttribute{"shadowing"});
    }
};

TEST_F(EventContract, ReadsOwnParametersBeforeInheritedOnes)
{
    LevelWonEvent event;
    event.seconds = 2;
    // A zero that was set must read back as 0, while the empty optional on the trail must read
    // back as an Any without a value.
    event.level = std::optional(0);
    event.trail = std::optional<std::string>();

    const std::vector<EventParamInfo> params = GetEventParams(TypeOf<LevelWonEvent>());
    std::vector<std::tuple<std::string, bool, Any>> read;
    for (const EventParamInfo& param : params)
        read.emplace_back(param.member->Name(), param.isRequired, param.GetValue(ValueRef::Of(event)));

    // "Seconds" comes first because the class declares it itself, although the base was registered
    // ahead of it. "Other" is absent, since only RequiredParam and OptionalParam fields count as
    // parameters.
    const decltype(read) expected{{"Seconds", false, 2.0}, {"Level", true, 0}, {"Trail", false, Any()}};
    EXPECT_TRUE(read == expected);
}

TEST_F(EventContract, TheDefinitionCarriesTheDescriptiveAttributes)
{
    struct Described
    {
        RequiredParam<std::string> email;
        OptionalParam<int> level;
    };
    // The full name is split at its last dot: "Test.Module.DescribedEvent" yields the module
    // "Test.Module" checked below.
    TypeRegistry::Global()
        .Game()
        .Add<Described>("Test.Module.DescribedEvent")
        .Field("Email", &Described::email, EventPropertyDescriptionAttribute{"Where to write"}, PersonalDataAttribute{})
        .Field("Level", &Described::level)
        .Attributes(EventAttribute{"described"}, EventCategoryAttribute{"Tests"},
                    EventDescriptionAttribute{"Logged by a test"},
                    EventChangeReasonAttribute{"Email added", "Ada", "Bo"});

    const Ref<JsonMap> json = EventDefinition::Of(TypeOf<Described>()).ToJson();
    EXPECT_EQ(json->GetString("eventCategory"), "Tests");
    EXPECT_EQ(json->GetString("eventModule"), "Test.Module");
    EXPECT_EQ(json->GetString("eventDescription"), "Logged by a test");
    EXPECT_EQ(WriteJson(json->Get("changeReason")), R"({"reason":"Email added","developer":"Ada","stakeholder":"Bo"})");
    // Parameters keep the order of their Field calls, so index 0 is Email and index 1 is Level.
    const Ref<JsonMap> email = json->GetList("parameters")->GetMap(0);
    EXPECT_EQ(email->GetString("description"), "Where to write");
    EXPECT_TRUE(email->GetBool("isPersonal"));
    const Ref<JsonMap> level = json->GetList("parameters")->GetMap(1);
    EXPECT_FALSE(level->GetBool("isPersonal"));
    // A parameter without a description has no such key at all, whereas isPersonal can be read as
    // false.
    EXPECT_FALSE(level->Contains("description"));
}

TEST_F(EventContract, AChangeReasonNamesEachBlankArgument)
{
    // Returns the text of the argument error, or "accepted" if the constructor did not throw, so
    // that both outcomes compare as strings.
    const auto messageOf = [](const std::string& reason, const std::string& developer, const std::string& stakeholder) {
        try
        {
            EventChangeReasonAttribute(reason, developer, stakeholder);
        }
        catch (const Error& error)
        {
            EXPECT_EQ(error.Kind(), ErrorKind::Argument);
            return error.Message();
        }
        return std::string("accepted");
    };
    EXPECT_EQ(messageOf("", "Ada", "Bo"), "Reason cannot be null or empty. You need to provide a description of why "
                                          "this event changed (Parameter 'reason')");
    // Whitespace alone counts as blank too, although the message speaks of null or empty.
    EXPECT_EQ(messageOf("Why", " \t", "Bo"), "Developer cannot be null or empty. You need to provide the name of the "
                                             "person who made the change (Parameter 'developer')");
    EXPECT_EQ(messageOf("Why", "Ada", ""), "Stakeholder cannot be null or empty. You need to provide the name of the "
                                           "person who requested the change (Parameter 'stakeholder')");
    EXPECT_EQ(messageOf("Why", "Ada", "Bo"), "accepted");
}

TEST_F(EventContract, AClassWithoutTheAttributeOrWithAParameterNameTwiceHasNoDefinition)
{
    // The inner catch checks the message and rethrows, since EXPECT_THROW must still see the
    // exception. The message names the class without the "Test." of its registration.
    EXPECT_THROW(
        {
            try
            {
                (void)EventDefinition::Of(TypeOf<LevelWonEvent>());
            }
            catch (const Error& error)
            {
                EXPECT_EQ(error.Message(), "Missing EventAttribute on event object. EventType=LevelWonEvent");
                throw;
            }
        },
        Error);
    // This class does carry an EventAttribute; what sets it apart is the "Level" found both in it
    // and in its base.
    EXPECT_THROW((void)EventDefinition::Of(TypeOf<ShadowingEvent>()), Error);
}

TEST_F(EventContract, DecoratorsRunByTypeInTheOrderOfRegistration)
{
    DecoratorRegistry decorators;
    decorators.RegisterDecorator(New<Tracer<LevelEvent>>("a"));
    decorators.RegisterDecorator(New<Tracer<EventMock>>("x"));
    decorators.RegisterDecorator(New<Tracer<LevelWonEvent>>("c"));
    decorators.RegisterDecorator(New<Tracer<LevelEvent>>("b"));

    // The decorators are grouped by event type, and registration order holds within a type: "a"
    // and "b" for LevelEvent, then "c" for LevelWonEvent. Plain registration order would give
    // "acb". The EventMock decorator must not run, as it would add a failure.
    LevelWonEvent event;
    decorators.InvokeDecorators(ValueRef::Of(event));
    EXPECT_EQ(event.trail.ToString(), "abc");
}

TEST_F(EventContract, EncodedNamesCountEachValueTypeApart)
{
    EventParamNameGenerator names;
    // Each call advances a counter, so the order matters; a braced list evaluates its elements
    // from left to right. The float gets no name and leaves the int count alone, which goes from
    // i_param1 to i_param2, while DateTime starts a count of its own.
    const std::vector given{names.GetParamName(TypeOf<int>()), names.GetParamName(TypeOf<float>()),
                            names.GetParamName(TypeOf<int>()), names.GetParamName(TypeOf<DateTime>())};
    EXPECT_THAT(given, ElementsAre("i_param1", std::nullopt, "i_param2", "ts_param1"));

    names.Reset();
    EXPECT_EQ(names.GetParamName(TypeOf<int>()), "i_param1");
    EXPECT_EQ(GetValidEventParamNames().size(), 350u);
}

} // namespace
} // namespace fizzmere::analytics
