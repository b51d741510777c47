/*
 * Bakes a source folder into an output folder, returning 0 on success, 1 on errors and 2 for a
 * wrong number of arguments.
 */
#include "Baker.h"

#include <fmt/format.h>

int main(int argc, char** argv)
{
    using namespace fizzmere::bake;

    if (argc != 4)
    {
        fmt::print(stderr, "usage: fizzmere-bake SOURCE_FOLDER OUTPUT_FOLDER CACHE_FOLDER\n");
        return 2;
    }
    try
    {
        auto folder = [&](int index) { return std::filesystem::weakly_canonical(argv[index]); };
        // On Linux this path is the running program itself, so a changed build gives another
        // fingerprint.
        Baker baker(folder(3), FingerprintOf(ReadFile("/proc/self/exe")));
        const std::vector<std::string> errors = baker.Bake(folder(1), folder(2));
        for (const std::string& error : errors)
            fmt::print(stderr, "error: {}\n", error);
        return errors.empty() ? 0 : 1;
    }
    catch (const std::exception& error)
    {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}
