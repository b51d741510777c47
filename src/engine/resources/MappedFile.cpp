/*
 * Maps a whole file read-only and wraps the bytes in a shared object, which unmaps them when its
 * last handle goes. Views into the bytes are valid only as long as that object lives.
 */
#include "engine/resources/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace fizzmere {

Ref<MappedFile> MappedFile::Open(const std::filesystem::path& file)
{
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status{};
    void* start = nullptr;
    const bool isRegular = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    const auto size = isRegular ? static_cast<std::size_t>(status.st_size) : 0;
    // mmap refuses a length of zero, so an empty file keeps a null start and becomes an empty
    // view, which the destructor does not unmap.
    if (size > 0)
        start = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    // A mapping outlasts its descriptor.
    close(descriptor);
    if (!isRegular || start == MAP_FAILED)
        return nullptr;
    return New<MappedFile>(std::string_view(static_cast<const char*>(start), size));
}

MappedFile::~MappedFile()
{
    if (!bytes.empty())
        munmap(const_cast<char*>(bytes.data()), bytes.size());
}

void MappedFile::Evict(std::string_view part) const
{
    // Only whole pages can go; the partial ones at either end stay.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto fileStart = reinterpret_cast<std::uintptr_t>(bytes.data());
    const auto fileEnd = fileStart + bytes.size();
    const auto partStart = std::max(reinterpret_cast<std::uintptr_t>(part.data()), fileStart);
    const auto partEnd = std::min(reinterpret_cast<std::uintptr_t>(part.data()) + part.size(), fileEnd);
    // The start is rounded up and the end down. With pages of 4096, bytes 5000 to 13000 give 8192
    // to 12288, one page; a part within one page gives nothing.
    const std::uintptr_t first = (partStart + page - 1) / page * page;
    const std::uintptr_t last = partEnd / page * page;
    if (first < last)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

} // namespace fizzmere
