#pragma once

#include "core/object/Ref.h"
#include "core/routine/Routine.h"

#include <optional>
#include <string>
#include <string_view>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::device::partner {

/// Whether the game runs on a partner phone, and whether this package is the partner club's build. The build is
/// known once its marker file has been read, a few frames after construction.
class XperiaGamesClubManager : public Object
{
public:
    static constexpr std::string_view BuildMarker = "adjust_click";

    XperiaGamesClubManager();
    ~XperiaGamesClubManager() override;

    bool IsXperiaGamesClubBuild() const { return isXperiaGamesClubBuild; }
    bool IsSonyDevice() const;

    static bool IsSonyManufacturer(const std::optional<std::string>& manufacturer);

private:
    Routine UpdateIsXperiaGamesClubBuild();

    bool isXperiaGamesClubBuild = false;
};

/// Reads a "jar:file://" address of a file that ships with the game, as a phone's loader reads its package. Done in
/// the frame after it was made.
class PackagedFileLoad : public Object
{
public:
    explicit PackagedFileLoad(std::string url);

    bool IsDone() const;
    /// Empty when the file was read.
    const std::string& Error() const { return error; }
    const std::string& Text() const { return text; }

private:
    std::string url;
    int readyFrame = 0;
    mutable bool isRead = false;
    mutable std::string error;
    mutable std::string text;
};

void RegisterPartnerTypes(TypeModule& module);

} // namespace fizzmere::device::partner
