#include "analytics/client/VelmoraAnalytics.h"
#include "analytics/pipeline/EventDefinitionRepository.h"
#include "analytics/pipeline/GlobalState.h"
#include "core/types/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/storage/Files.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "game/RegisterTypes.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/Process.h"

#include <cstdlib>

namespace fizzmere::analytics {
namespace {

using EventDefinitions = BootedGameTest;

/// Every event class from its description, with the global state as the shipped file has it.
std::string AuthorFromClasses()
{
    EventDefinitionRepository shipped;
    const std::filesystem::path file =
        std::filesystem::path(FIZZMERE_SOURCE_DIR) / EventDefinitionRepository::EVENT_DEFINITIONS_LOCATION_PROJECT_PATH;
    if (Files::Exists(file))
        shipped.Read(Files::ReadText(file));
    EventDefinitionRepository authored;
    const EventDefinition* globalState = shipped.GetEventDefinition(GLOBAL_STATE_EVENT_NAME);
    authored.AddSchema(globalState ? *globalState : EventDefinition(std::string(GLOBAL_STATE_EVENT_NAME), {}));
    for (const TypeModule& module : TypeRegistry::Global().Modules())
        for (const Type* type : module.Types())
            if (type->FindAttribute<EventAttribute>())
                authored.AddSchema(EventDefinition::Of(*type));
    return authored.ToJsonText();
}

const char* const writeAgain = "Write the definitions again: build/check/bin/game_tests "
                               "--gtest_filter='EventDefinitions.DISABLED_*' --gtest_also_run_disabled_tests, "
                               "then build the target assets";

TEST_F(EventDefinitions, TheShippedFileDefinesEveryEventClassAndGlobalParameterOfTheGame)
{
    BootGame();
    const Ref<TextAsset> shipped = Resources::Load<TextAsset>("VelmoraAnalytics/EventDefinitions");
    ASSERT_TRUE(shipped) << writeAgain;
    EXPECT_EQ(shipped->Text(), Cast<VelmoraAnalytics>(Built<IAnalytics>())->WriteEventDefinitions()) << writeAgain;
}

/// After adding or changing an event class or a global parameter, run this, and ship the file with the change. The
/// global parameters are known only once the game has registered them, and a boot stops at the first one that its
/// definitions lack, so each round boots with what the one before learnt, until a round learns nothing.
TEST_F(EventDefinitions, DISABLED_WriteTheShippedFileAgain)
{
    const std::filesystem::path draft = std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "EventDefinitions.txt";
    std::string text = AuthorFromClasses();
    for (int round = 0; round != 20; ++round)
    {
        Files::Write(draft, text);
        ChildProcess boot([&] {
            Resources::Override("VelmoraAnalytics/EventDefinitions.txt", text);
            try
            {
                BootGame();
            }
            catch (const Error&)
            {}
            Files::Write(draft, Cast<VelmoraAnalytics>(Built<IAnalytics>())->WriteEventDefinitions());
        });
        boot.Wait();
        const std::string learnt = Files::ReadText(draft);
        if (learnt == text)
            break;
        text = learnt;
    }
    EventDefinitionRepository authored;
    authored.Read(text);
    authored.WriteToDisk(FIZZMERE_SOURCE_DIR);
}

} // namespace
} // namespace fizzmere::analytics
