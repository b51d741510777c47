/*
 * Runs the game's console commands by name, drives a deliberate script crash to its end, and
 * prints what the crash reporter says of the last session. Both the plain console command and the
 * crash go through InvokeConsoleCommand, which calls the method found by reflection at once. The
 * frames run afterwards let its effects come out, and the driver throws the errors that escape
 * them. CrashCommands hands out the table that ties these functions to their usages.
 */
#include "core/Error.h"
#include "core/types/Member.h"
#include "crash/reporting/EmbraceCrashReporter.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "foundation/reflection/AssembliesScanner.h"
#include "game/boot/Boot.h"
#include "platform/device/NativeAlert.h"
#include "runtime/console/ConsoleCommand.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"

#include <fmt/format.h>

#include <cstdlib>

namespace fizzmere::drive {

namespace {

constexpr double Patience = 30;

/// The game's console has no window here, so the driver runs its commands by name.
void InvokeConsoleCommand(std::string_view name)
{
    for (const runtime::ConsoleCommand& command : runtime::CollectConsoleCommands(foundation::AssembliesScanner()))
        if (command.commandName == name)
        {
            // The call below passes no arguments, so a command that has parameters is refused
            // before anything runs.
            if (!command.methodInfo->Parameters().empty())
                throw Error(ErrorKind::Argument, fmt::format("The console command {} takes arguments", name));
            command.methodInfo->Invoke({});
            return;
        }
    throw Error(ErrorKind::Argument, fmt::format("There is no console command {}", name));
}

void RunConsoleCommand(Driver& driver, const Arguments& arguments)
{
    InvokeConsoleCommand(arguments.Text(0));
    // One frame passes after the call, so that an error escaping in it fails this line of the
    // script.
    driver.RunFrames();
}

/// Fails inside the game's code on purpose, and expects the crash alert and the end of the run with status 1.
void CrashScript(Driver& driver, const Arguments&)
{
    int alerts = 0;
    platform::NativeAlert::SetPresenter([&alerts](const platform::Alert& alert) -> std::optional<std::string> {
        fmt::print("alert: {} / {} / {}\n", alert.title, alert.message, alert.positiveButton);
        ++alerts;
        return alert.positiveButton;
    });
    InvokeConsoleCommand("[Engine_Script_Crash]ForceCrashScriptNullReference");

    bool failed = false;
    for (int frames = 0; !Engine::IsQuitRequested(); ++frames)
    {
        // Turns of the loop stand for time, and one counts even when its frame threw. At 60 frames
        // a second the limit would be 30 * 60 = 1800 turns.
        if (frames >= Patience * Engine::FramesPerSecond)
            throw Error(ErrorKind::Timeout, "The game did not quit after the script crash");
        try
        {
            driver.RunFrames();
        }
        catch (const Error&)
        {
            // The first error to escape is the one asked for; any other is a fault.
            if (std::exchange(failed, true))
                throw;
        }
    }
    platform::NativeAlert::SetPresenter(nullptr);
    // Quitting alone is not enough: an error must have escaped, the alert must have shown exactly
    // once, and the exit status must be that of a failure.
    if (!failed || alerts != 1 || Engine::ExitCode() != EXIT_FAILURE)
        throw Error(fmt::format("The script crash gave {} alerts and status {}", alerts, Engine::ExitCode()));
}

void PrintCrash(Driver&, const Arguments&)
{
    const Weak<game::Boot> boot = Scene::FindComponent<game::Boot>();
    if (!boot)
        throw Error("The game has not booted");
    const bool crashed = boot->GetBuildResult<crash::reporting::ICrashReporter>()->DidCrashInLastSession();
    fmt::print("crashed-last-session={}\n", crashed ? "true" : "false");
}

constexpr Command commands[] = {
    {"console NAME", RunConsoleCommand},
    {"crash script", CrashScript},
    {"print crash", PrintCrash},
};

} // namespace

std::span<const Command> CrashCommands()
{
    return commands;
}

} // namespace fizzmere::drive
