#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fizzmere::drive {
class Driver;
}

namespace fizzmere::bench {

/// Something that this program does in a process of its own, so that what it measures starts from nothing.
struct ChildTask
{
    std::string name;

    /// Gets the folder's game on a simulated clock; what it prints to standard output goes back to the parent.
    std::function<void(drive::Driver&)> run;

    /// Whether the game's frames are shown in a window that no display shows, as the game shows them on a desktop.
    bool isDrawn = true;

    /// Every how manyth frame is shown; the others draw only what goes into textures, as when the game falls behind.
    int shownEvery = 1;

    /// Whether it only opens the window and shows empty frames, without the game.
    bool isEmpty = false;
};

/// The tasks, by name. A file that measures in children lists its own here.
void AddChildTask(ChildTask task);

/// Those of the memory's figures.
void AddMemoryChildTasks();

/// Runs this program as `fizzmere_bench --child NAME --data-dir FOLDER`; main calls it with those arguments.
int RunChildTask(int argc, char** argv);

struct ChildResult
{
    std::string output;

    /// The peak resident set of the whole process.
    double peakMegabytes = 0;
};

/// Starts the child on the folder, waits for it, and throws when it fails.
ChildResult RunChild(const std::string& name, const std::filesystem::path& dataFolder);

/// A fresh folder for a game's data, removed with the object.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

/// What this process holds in memory now.
double ResidentMegabytes();

} // namespace fizzmere::bench
