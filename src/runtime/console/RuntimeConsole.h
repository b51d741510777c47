#pragma once

#include "core/object/Ref.h"
#include "runtime/console/ConsoleCommand.h"

// The developer console, and the one of the shipped game that does nothing.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::runtime {

class IRuntimeConsole : public virtual Object
{
public:
    virtual void RegisterCommands(const std::vector<ConsoleCommand>& consoleCommands) = 0;
};

/// The console of the shipped game, in which commands stay declarations.
class NullRuntimeConsole : public IRuntimeConsole
{
public:
    void RegisterCommands(const std::vector<ConsoleCommand>&) override {}
};

/// Darkens the screen behind the console.
class ICameraFade : public virtual Object
{
public:
    virtual void FadeOut() = 0;
    virtual void FadeIn() = 0;
};

/// Keeps touches from the game while the console is open.
class IInput : public virtual Object
{
public:
    virtual void EnableInput() = 0;
    virtual void DisableInput() = 0;
};

foundation::SystemBuilder TouchConsoleProSystemBuilder();
foundation::SystemBuilder RuntimeConsoleSystemBuilder();

} // namespace fizzmere::runtime
