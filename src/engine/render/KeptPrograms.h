// Programs that the driver linked at an earlier start, taken again so that a start need not compile them.
#pragma once

#include "engine/render/ProgramBinaries.h"

#include <filesystem>
#include <optional>
#include <string>

namespace fizzmere::graphics_device {

/// Where the driver can give back a linked program and take it again, the programs that it gave at earlier starts, so
/// that a start links its programs without compiling them: the compiler's first shaders take several milliseconds.
class KeptPrograms
{
public:
    /// None when the driver gives back no programs.
    static std::optional<KeptPrograms> OfDriver(std::filesystem::path folder);

    /// Linked from what was kept for the program: false when nothing was, or the driver refused it, which is then
    /// forgotten.
    bool Link(unsigned int program, const std::string& key) const;

    void Keep(unsigned int program, const std::string& key) const;

private:
    /// How the driver gives back a linked program, and takes it again.
    using GiveBinary = void (*)(unsigned int program, int bufferSize, int* length, unsigned int* format, void* binary);
    using TakeBinary = void (*)(unsigned int program, unsigned int format, const void* binary, int length);

    KeptPrograms(ProgramBinaries binaries, GiveBinary give, TakeBinary take)
        : binaries(std::move(binaries)), give(give), take(take)
    {}

    ProgramBinaries binaries;
    GiveBinary give;
    TakeBinary take;
};

} // namespace fizzmere::graphics_device
