#pragma once

namespace fizzmere::platform {

/// Lets go of the memory pages that hold the game's own code and read-only data, once the start is over.
///
/// Starting touches code all over the program: every folder registers its types, every builder and manager of the
/// boot runs once. The pages stay in the process long after, though nothing runs them again. Letting them go costs
/// nothing that is needed: a page that runs again comes back from the system's cache of the program file, unchanged.
/// Pages that the start wrote to, as the relocated tables, are kept.
void LetGoOfStartUpCode();

} // namespace fizzmere::platform
