#pragma once

#include "game/boot/Boot.h"
#include "tests/support/EngineTest.h"

namespace fizzmere {

/// The real game, headless. A test first prepares what it likes (settings, stand-ins, saved records, configuration)
/// and then calls BootGame(). For a restart, boot inside RunInOwnProcess, once for each run.
class BootedGameTest : public EngineTest
{
public:
    /// Starts the game and steps until its boot has completed. Throws what stopped a boot that failed.
    static void BootGame();

    /// Only creates the boot: the next frame composes the modules, and the frames after it register the managers.
    static void StartBoot();

    template <class T>
    static foundation::Held<T> Built()
    {
        return TheBoot()->GetBuildResult<T>();
    }

    /// Replaces one section of the built-in configuration with this JSON. Call it before the boot.
    static void OverrideConfiguration(std::string_view section, std::string json);

    static Weak<game::Boot> TheBoot();
};

} // namespace fizzmere
