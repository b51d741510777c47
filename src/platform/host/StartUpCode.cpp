#include "platform/host/StartUpCode.h"

#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <span>
#include <utility>

namespace fizzmere::platform {

namespace {

struct OwnCode
{
    /// An address within the program file, or the library, that holds the game.
    std::uintptr_t address = 0;
    std::uintptr_t pageSize = 0;
};

bool Spans(std::uintptr_t start, std::uintptr_t size, std::uintptr_t address)
{
    return address >= start && address < start + size;
}

int LetGoOfReadOnlySegments(dl_phdr_info* info, std::size_t, void* data)
{
    const auto& own = *static_cast<const OwnCode*>(data);
    const std::span segments(info->dlpi_phdr, info->dlpi_phnum);
    const auto isLoaded = [](const ElfW(Phdr) & segment) { return segment.p_type == PT_LOAD; };
    if (!std::ranges::any_of(segments, [&](const ElfW(Phdr) & segment) {
            return isLoaded(segment) && Spans(info->dlpi_addr + segment.p_vaddr, segment.p_memsz, own.address);
        }))
        return 0;

    // What is read-only only after relocation was written at the start: those pages are the process's own copies.
    const auto relocated = std::ranges::find(segments, static_cast<ElfW(Word)>(PT_GNU_RELRO), &ElfW(Phdr)::p_type);
    for (const ElfW(Phdr) & segment : segments)
    {
        if (!isLoaded(segment) || (segment.p_flags & PF_W) != 0)
            continue;
        const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        const std::uintptr_t end = start + segment.p_filesz;
        if (relocated != segments.end() && info->dlpi_addr + relocated->p_vaddr < end &&
            info->dlpi_addr + relocated->p_vaddr + relocated->p_memsz > start)
            continue;
        // Whole pages within the segment only.
        const std::uintptr_t first = (start + own.pageSize - 1) / own.pageSize * own.pageSize;
        const std::uintptr_t last = end / own.pageSize * own.pageSize;
        if (last > first)
            madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    }
    return 1;
}

void LetGo()
{
    const OwnCode own{.address = reinterpret_cast<std::uintptr_t>(&LetGoOfStartUpCode),
                      .pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE))};
    dl_iterate_phdr(LetGoOfReadOnlySegments, const_cast<OwnCode*>(&own));
}

/// The holds that live now, and whether a letting go waits for them, on any thread.
std::mutex keptMutex;
int holds = 0;
bool isLetGoAsked = false;

} // namespace

void LetGoOfStartUpCode()
{
    {
        const std::scoped_lock lock(keptMutex);
        if (holds > 0)
        {
            isLetGoAsked = true;
            return;
        }
    }
    LetGo();
}

StartUpCodeKept::StartUpCodeKept()
{
    const std::scoped_lock lock(keptMutex);
    ++holds;
}

StartUpCodeKept::~StartUpCodeKept()
{
    {
        const std::scoped_lock lock(keptMutex);
        if (--holds > 0 || !std::exchange(isLetGoAsked, false))
            return;
    }
    LetGo();
}

} // namespace fizzmere::platform
