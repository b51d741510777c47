/*
 * Describes two classes in the global type registry and then drives the console code that works
 * from such descriptions. Marked static methods are collected as commands, a method is run by
 * namespace, class and method name, and a static method supplies completion options. The two
 * classes share the name Cheats in different namespaces, which is what makes a lookup ambiguous.
 */
#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "foundation/reflection/AssembliesScanner.h"
#include "runtime/console/AutoCompleteAttribute.h"
#include "runtime/console/ConsoleCommand.h"
#include "runtime/console/ReflectionCommands.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::runtime {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Counts outside the object because ExecuteMethod creates the instance itself and the test has no
// access to it.
int calls = 0;

struct Cheats : Object
{
    static std::vector<std::string> Items() { return {"Coin", "Life"}; }
    static void Give(int) {}
    void Win() { ++calls; }
};

// Without a constructor that takes no arguments, no instance can be made for Win, although the
// method itself would fit.
struct OtherCheats : Object
{
    explicit OtherCheats(int) {}
    void Win() {}
};

class Console : public EngineTest
{
protected:
    Console()
    {
        // The tested code is given no registry, so the classes have to be described in the global
        // one. The name Overloaded is entered twice on purpose, to give one name two methods.
        TypeModule& module = TypeRegistry::Global().Game();
        module.Add<Cheats>("First.Cheats")
            .Method("Items", &Cheats::Items)
            .Method("Give", &Cheats::Give, ConsoleCommand{"Test", "Give"}, ConsoleCommand{"Test", "g"})
            .Method("Win", &Cheats::Win, ConsoleCommand{"Test", "Win"})
            .Method("Overloaded", &Cheats::Win)
            .Method("Overloaded", &Cheats::Give);
        module.Add<OtherCheats>("Second.Cheats").Method("Win", &OtherCheats::Win);
    }
};

TEST_F(Console, CollectsEveryMarkOfStaticMethods)
{
    std::vector<std::string> found;
    for (const ConsoleCommand& command : CollectConsoleCommands(foundation::AssembliesScanner()))
    {
        // The global registry may hold other commands too, so the context singles out the ones
        // described here. Two marks on Give make two commands for one method, while Win is marked
        // but missing because it needs an instance.
        if (command.commandContext == "Test")
            found.push_back(command.commandName + ":" + command.methodInfo->Name());
    }
    EXPECT_THAT(found, ElementsAre("Give:Give", "g:Give"));
}

TEST_F(Console, ExecutesOneUnambiguousMethodWithoutParameters)
{
    ReflectionCommands::ExecuteMethod("First", "Cheats", "Win");
    EXPECT_EQ(calls, 1);

    // The text "null" as namespace matches both First and Second, hence the second failure. The
    // other rows fail one step later in turn: at the method name, at its overloads, at its
    // parameters and at the constructor.
    const std::array<const char*, 3> failures[] = {
        {"Third", "Win", "Found no matching types"},   {"null", "Win", "Found more than one matching type"},
        {"First", "Lose", "Found no matching method"}, {"First", "Overloaded", "Found ore than one matching method"},
        {"First", "Give", "Method takes parameters"},  {"Second", "Win", "Found no parameterless constructor"},
    };
    for (const auto& [nameSpace, method, message] : failures)
    {
        EXPECT_THAT([&] { ReflectionCommands::ExecuteMethod(nameSpace, "Cheats", method); },
                    ThrowsMessage<Error>(HasSubstr(message)));
    }
}

TEST_F(Console, AsksAStaticMethodForOptions)
{
    const auto optionsOf = [](const char* method) {
        return AutoCompleteAttribute(TypeOf<Cheats>(), method).GetOptions();
    };
    EXPECT_THAT(optionsOf("Items"), ElementsAre("Coin", "Life"));
    // Win exists but is not static, so the search for an options method passes over it.
    EXPECT_THAT([&] { optionsOf("Win"); },
                ThrowsMessage<Error>(HasSubstr("Method Win not found in type First.Cheats")));
    EXPECT_THROW(optionsOf("Give"), Error);
}

} // namespace
} // namespace fizzmere::runtime
