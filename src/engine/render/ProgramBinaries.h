#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fizzmere {

/// Linked programs as the graphics driver gives them back, kept in a folder so that a later start draws with them
/// instead of compiling them again. A file is named by what made its program: the driver, as its vendor, renderer and
/// version name it, and the program's sources. It holds both again, with a digest of the whole, so a file that another
/// driver or other sources made, or that was damaged, is never handed to the driver. Files only; it knows no driver.
class ProgramBinaries
{
public:
    /// The driver's own format number, and its bytes.
    struct Binary
    {
        std::uint32_t format = 0;
        std::string bytes;

        bool operator==(const Binary&) const = default;
    };

    ProgramBinaries(std::filesystem::path folder, std::string driver);

    /// What was kept for a program of these sources, if it is whole and made by this driver.
    std::optional<Binary> Find(std::string_view sources) const;

    /// Kept in place of what was kept before. False when it could not be written, which costs only a compile later.
    bool Keep(std::string_view sources, const Binary& binary) const;

    /// For a binary that the driver refused.
    void Forget(std::string_view sources) const;

    /// Where a program of these sources is kept.
    std::filesystem::path FileOf(std::string_view sources) const;

private:
    std::string KeyOf(std::string_view sources) const;

    std::filesystem::path folder;
    std::string driver;
};

} // namespace fizzmere
