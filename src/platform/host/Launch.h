#pragma once

#include "core/math/Vector.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What every program that hosts the game does around playing: the command line, the settings and the data folder.

namespace fizzmere::platform {

/// A command-line option that one program adds to the game's. Without dashes it is a required argument; without a
/// value name, a flag.
struct ExtraOption
{
    std::string name;
    std::string valueName;
    std::string help;
    std::function<void(const std::string&)> take;
};

struct LaunchOptions
{
    /// Absent unless the command line gives one.
    std::optional<Vector2Int> size;
    bool mute = false;
};

struct Program
{
    std::string name;
    std::string description;
    std::vector<ExtraOption> extraOptions;

    /// Plays, and gives the exit code.
    std::function<int(const LaunchOptions&)> run;
};

/// What every program that hosts the game does around playing: reads the command line and the settings, claims the
/// data folder and opens the store. Any failure becomes one line on standard error and a non-zero exit code.
int Launch(const Program& program, int argc, char** argv);

/// Reads "540x960".
Vector2Int ParseScreenSize(const std::string& text);

} // namespace fizzmere::platform
