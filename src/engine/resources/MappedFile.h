#pragma once

#include "core/object/Ref.h"

#include <filesystem>
#include <string_view>

namespace fizzmere {

/// A file of the game's own, read in place: its pages come from the disk when they are first read, and count towards
/// the process only while they are held. The file must not change while it is mapped.
class MappedFile : public Object
{
public:
    /// None when the file cannot be opened or mapped; an empty file maps to no bytes.
    static Ref<MappedFile> Open(const std::filesystem::path& file);

    ~MappedFile() override;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view Bytes() const { return bytes; }

    /// Lets go of the pages of those bytes, which lie in this file, until they are read again.
    void Evict(std::string_view part) const;

private:
    friend Access;
    explicit MappedFile(std::string_view bytes) : bytes(bytes) {}

    std::string_view bytes;
};

} // namespace fizzmere
