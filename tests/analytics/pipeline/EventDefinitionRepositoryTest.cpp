/*
 * Checks the way from a definition file to the parameters of an event. EventDefinitionRepository
 * reads definitions from JSON, and ParameterValueRepository joins them with the event classes
 * described in the type registry. Shipped replaces the game's resource with a given text, which
 * suits tests of the reading itself; WithTheGames keeps the game's definitions and adds one, as a
 * ParameterValueRepository cannot be built while an event class lacks its definition. The last
 * test goes the other way, from definitions made in code to a file and back.
 */
#include "analytics/pipeline/EventDefinitionRepository.h"

#include "analytics/client/EventContract.h"
#include "analytics/pipeline/ParameterValueRepository.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/types/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Files.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingLog.h"

#include <fmt/format.h>

namespace fizzmere::analytics {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// A base class without an event name of its own. It supplies an inherited parameter and also
// serves as the class that has no definition.
struct StageEvent
{
    OptionalParam<bool> c;
};

// Its own parameters are expected ahead of the inherited one, giving the order a, b, c.
struct StageClearedEvent : StageEvent
{
    RequiredParam<int> a;
    OptionalParam<std::string> b;
};

// As the shipped file has it: the parameters in another order than the class's, "b" required and "a" not.
constexpr std::string_view stageCleared = R"(
  {"eventName": "stageCleared", "hash": "h1", "unregisteredDeviceEvent": true, "parameters": [
    {"paramName": "b_param1", "parameterName": "c", "parameterType": "System.Boolean"},
    {"paramName": "i_param1", "parameterName": "a", "parameterType": "System.Int32", "required": false},
    {"paramName": "s_param1", "parameterName": "b", "parameterType": "System.String", "required": true,
     "description": "Where", "isPersonal": true}]})";

// "globalState" is used by no class; "stageStarted" lacks the members that a reader may leave out.
const std::string definitions = fmt::format(R"({{"map": {{"stageCleared": {},
  "globalState": {{"eventName": "globalState", "hash": "h2", "parameters": []}},
  "stageStarted": {{"eventName": "stageStarted"}}}}}})",
                                            stageCleared);

class EventDefinitions : public EngineTest
{
protected:
    // Has to run before a ParameterValueRepository is built, as that reads the registered classes.
    // The attribute links StageClearedEvent to the definition of the same name; StageEvent gets
    // none on purpose.
    static void DescribeEvents()
    {
        TypeModule& module = TypeRegistry::Global().Game();
        module.Add<StageEvent>("Test.StageEvent").Field("c", &StageEvent::c);
        module.Add<StageClearedEvent>("Test.StageClearedEvent")
            .Base<StageEvent>()
            .Field("a", &StageClearedEvent::a)
            .Field("b", &StageClearedEvent::b)
            .Attributes(EventAttribute{"stageCleared"});
    }

    // No text stands for a missing file. The override must be in place before LoadFromDisk, which
    // reads the resource.
    static Ref<EventDefinitionRepository> Shipped(std::optional<std::string> text)
    {
        Resources::Override("VelmoraAnalytics/EventDefinitions.txt", std::move(text));
        const auto repository = New<EventDefinitionRepository>();
        repository->LoadFromDisk();
        return repository;
    }

    /// The game's own, since every event class of the program needs its definition, and this one's.
    static Ref<EventDefinitionRepository> WithTheGames(std::string_view stageCleared)
    {
        const auto repository = New<EventDefinitionRepository>();
        repository->LoadFromDisk();
        // AddSchema throws on a name that is already present, so the added definition must not
        // share its name with one of the game's.
        repository->AddSchema(EventDefinition::FromJson(*ParseJsonMap(stageCleared)));
        return repository;
    }

    // Created before the test body runs, so it catches what loading a file logs.
    Ref<RecordingLog> log = New<RecordingLog>();
};

TEST_F(EventDefinitions, TheShippedFileIsReadAsItStands)
{
    const Ref<EventDefinitionRepository> repository = Shipped(definitions);
    // Members left out, as in "stageStarted", are no reason for a message.
    EXPECT_EQ(log->text, "");
    EXPECT_EQ(repository->GetAll().size(), 3u);
    // An unknown event gives a null pointer and, further down, an unknown parameter gives no
    // value; neither throws.
    EXPECT_EQ(repository->GetEventDefinition("nothing"), nullptr);

    const EventDefinition& cleared = *repository->GetEventDefinition("stageCleared");
    EXPECT_EQ(cleared.hash, "h1");
    EXPECT_TRUE(cleared.unregisteredDeviceEvent);
    EXPECT_EQ(cleared.GetParamName("b"), "s_param1");
    EXPECT_EQ(cleared.GetParamName("d"), std::nullopt);
    EXPECT_EQ(cleared.GetParameter("b")->description, "Where");
    EXPECT_TRUE(cleared.GetParameter("b")->isPersonal);
    // Type descriptions are compared by address: "System.Boolean" has to resolve to the same
    // object that TypeOf<bool>() returns.
    EXPECT_EQ(cleared.GetParameter("c")->parameterType, &TypeOf<bool>());
    // "c" has no "required" member in the file, which counts as false.
    EXPECT_FALSE(cleared.GetParameter("c")->required);

    const EventDefinition& started = *repository->GetEventDefinition("stageStarted");
    EXPECT_TRUE(started.GetParameters().empty());
    EXPECT_FALSE(started.validationRequired);
    EXPECT_FALSE(started.unregisteredDeviceEvent);
    EXPECT_EQ(started.eventCategory, std::nullopt);
}

TEST_F(EventDefinitions, AMissingOrBlankFileLeavesNoDefinitionsSoNoEventClassCanBeRead)
{
    DescribeEvents();
    for (const std::optional<std::string>& text : {std::optional<std::string>(), std::optional<std::string>(" \n")})
    {
        // Emptied in each round, so that the comparison sees the message of this load alone.
        log->text.clear();
        const Ref<EventDefinitionRepository> repository = Shipped(text);
        EXPECT_EQ(log->text, "Failed to load event map\n");
        EXPECT_TRUE(repository->GetAll().empty());
        // Loading only logs the failure; the error surfaces here, in the constructor, at the first
        // event class without a definition.
        EXPECT_THAT([&] { ParameterValueRepository parameters(*repository); },
                    ThrowsMessage<Error>(HasSubstr("No event definition for ")));
    }
}

TEST_F(EventDefinitions, ParametersFollowTheClassAndTakeTheirRuleFromTheDefinition)
{
    DescribeEvents();
    const ParameterValueRepository parameters(*WithTheGames(stageCleared));
    EXPECT_EQ(parameters.GetEventName(TypeOf<StageClearedEvent>()), "stageCleared");
    EXPECT_THAT([&] { (void)parameters.GetEventName(TypeOf<StageEvent>()); },
                ThrowsMessage<Error>("No event definition for StageEvent"));

    StageClearedEvent event;
    // Only b gets a value. The parameters a and c are still listed, each with an empty value.
    event.b = "cave";
    std::vector<std::tuple<std::string, bool, Any>> read;
    for (const EventDefinitionParameter& parameter : parameters.GetParameters(ValueRef::Of(event)))
        read.emplace_back(parameter.name, parameter.required, parameter.value);
    // The order is the class's, not the file's c, a, b. The required flag is the file's: a is a
    // RequiredParam in the class yet comes out as false, and b is an OptionalParam yet comes out
    // as true.
    const decltype(read) expected{{"a", false, Any()}, {"b", true, Any("cave")}, {"c", false, Any()}};
    EXPECT_TRUE(read == expected);
    // For a class without an event name the parameter list is empty, whereas asking for the name
    // throws.
    EXPECT_TRUE(parameters.GetParameters(ValueRef::Of(StageEvent{})).empty());
}

TEST_F(EventDefinitions, AClassTheFileDoesNotFullyListIsAnError)
{
    DescribeEvents();
    // Building the repository succeeds with this incomplete definition; the error comes only when
    // the parameters are read. Both b and c are absent, and the message names b, the first in
    // class order.
    const ParameterValueRepository parameters(*WithTheGames(R"({"eventName": "stageCleared", "parameters": [
        {"paramName": "i_param1", "parameterName": "a", "parameterType": "System.Int32"}]})"));
    EXPECT_THAT([&] { (void)parameters.GetParameters(ValueRef::Of(StageClearedEvent{})); },
                ThrowsMessage<Error>("The event definition stageCleared does not list the parameter b"));
}

TEST_F(EventDefinitions, TheAuthoringSideAddsWritesAndDeletesTheFile)
{
    EventDefinitionRepository authored;
    authored.AddSchema(EventDefinition("stageCleared", {{.parameterName = "a", .parameterType = &TypeOf<int>()}}));
    // The name alone makes a duplicate, even if the parameters differ.
    EXPECT_THAT([&] { authored.AddSchema(EventDefinition("stageCleared", {})); },
                ThrowsMessage<Error>("Two event definitions have the name stageCleared"));

    const std::filesystem::path project = "project";
    authored.WriteToDisk(project);
    const std::filesystem::path file = project / "assets/VelmoraAnalytics/EventDefinitions.txt";
    EXPECT_EQ(Files::ReadText(file), authored.ToJsonText());
    // The whole file is a single line of text.
    EXPECT_EQ(authored.ToJsonText().find('\n'), std::string::npos);

    EventDefinitionRepository read;
    read.Read(Files::ReadText(file));
    // No paramName was given for a, so it was assigned on the authoring side: the prefix for an
    // integer and the number 1. Reading the file back must give the same name and hash.
    EXPECT_EQ(read.GetEventDefinition("stageCleared")->GetParamName("a"), "i_param1");
    EXPECT_EQ(read.GetEventDefinition("stageCleared")->hash, authored.GetEventDefinition("stageCleared")->hash);

    EventDefinitionRepository::Delete(project);
    // Deleting removes the VelmoraAnalytics folder together with the file but leaves the assets
    // folder around it.
    EXPECT_FALSE(Files::FolderExists(file.parent_path()));
    EXPECT_TRUE(Files::FolderExists(project / "assets"));
}

} // namespace
} // namespace fizzmere::analytics
