#pragma once

namespace fizzmere::platform {

/// Lets go of the memory pages that hold the game's own code and read-only data, once the start is over.
///
/// Starting touches code all over the program: every folder registers its types, every builder and manager of the
/// boot runs once. The pages stay in the process long after, though nothing runs them again. Letting them go costs
/// nothing that is needed: a page that runs again comes back from the system's cache of the program file, unchanged.
/// Pages that the start wrote to, as the relocated tables, are kept.
void LetGoOfStartUpCode();

/// While one lives, letting go of the start-up code waits, and the last one to end lets go if it was asked to
/// meanwhile.
///
/// Letting go takes pages out of the process's memory, which holds up every other thread that maps pages or brings them
/// in at that moment, and a thread that loads a library does little else: the window's thread loads the graphics
/// driver while the game boots. Put off until the driver has loaded, the boot's two lettings go become one, and the
/// code that the boot runs in between is not brought back only to go again.
class StartUpCodeKept
{
public:
    StartUpCodeKept();
    ~StartUpCodeKept();
    StartUpCodeKept(const StartUpCodeKept&) = delete;
    StartUpCodeKept& operator=(const StartUpCodeKept&) = delete;
};

} // namespace fizzmere::platform
