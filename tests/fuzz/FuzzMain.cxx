// The entry of the fuzzing program, which tests/fuzz/run.sh builds and runs; FIZZMERE_FUZZ_READER names the reader.
#include "tests/fuzz/Readers.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Set once by LLVMFuzzerInitialize, which exits when no reader matches, so each input's call can
// use it without a null check.
const fizzmere::fuzz::Reader* reader = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* name = std::getenv("FIZZMERE_FUZZ_READER");
    // An unset variable must not reach FindReader, whose string_view cannot be built from null.
    reader = name ? fizzmere::fuzz::FindReader(name) : nullptr;
    if (!reader)
    {
        std::fprintf(stderr, "Set FIZZMERE_FUZZ_READER to one of:");
        for (const fizzmere::fuzz::Reader& each : fizzmere::fuzz::Readers())
            std::fprintf(stderr, " %.*s", static_cast<int>(each.name.size()), each.name.data());
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    fizzmere::fuzz::PrepareReaders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Nothing is caught here, so an exception that leaves the reader ends the run as a finding.
    reader->read({data, size});
    return 0;
}
