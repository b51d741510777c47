#include "platform/host/StartUpCode.h"

#include "core/Error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <numeric>
#include <optional>
#include <span>
#include <sstream>
#include <string>

namespace fizzmere::platform {
namespace {

/// The game's code mapping that holds the address, and how many kilobytes of it are in memory.
struct CodeMapping
{
    std::span<const std::uint8_t> bytes;
    long residentKilobytes = -1;
};

CodeMapping MappingOf(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    CodeMapping found;
    bool isInside = false;
    for (std::string line; std::getline(smaps, line);)
    {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (const auto dash = first.find('-'); dash != std::string::npos && first.back() != ':')
        {
            const std::uintptr_t start = std::stoull(first.substr(0, dash), nullptr, 16);
            const std::uintptr_t end = std::stoull(first.substr(dash + 1), nullptr, 16);
            isInside = at >= start && at < end;
            if (isInside)
                found.bytes = std::span(reinterpret_cast<const std::uint8_t*>(start), end - start);
        }
        else if (isInside && first == "Rss:")
            words >> found.residentKilobytes;
    }
    return found;
}

TEST(StartUpCode, ItsPagesLeaveMemoryAndComeBackUnchangedWhenTheyRunAgain)
{
    const auto* code = reinterpret_cast<const void*>(&LetGoOfStartUpCode);
    const CodeMapping before = MappingOf(code);
    ASSERT_FALSE(before.bytes.empty());
    // Reading every page brings the whole mapping into memory, as a start that runs code all over it does.
    const std::uint64_t sum = std::accumulate(before.bytes.begin(), before.bytes.end(), std::uint64_t{0});
    const long touched = MappingOf(code).residentKilobytes;
    ASSERT_GE(touched * 1024, static_cast<long>(before.bytes.size()) * 9 / 10);

    LetGoOfStartUpCode();

    EXPECT_LT(MappingOf(code).residentKilobytes, touched / 4);
    EXPECT_EQ(std::accumulate(before.bytes.begin(), before.bytes.end(), std::uint64_t{0}), sum);
}

/// Brings the whole mapping into memory, as a start that runs code all over it does; how many kilobytes are in.
long TouchAll(std::span<const std::uint8_t> bytes)
{
    const std::uint64_t sum = std::accumulate(bytes.begin(), bytes.end(), std::uint64_t{0});
    // Read only to bring the pages in, which a compiler would otherwise leave out.
    asm volatile("" : : "r"(sum) : "memory");
    return MappingOf(bytes.data()).residentKilobytes;
}

TEST(StartUpCode, WhileKeptItsPagesStayUntilTheLastHoldEndsAndThenGoOnce)
{
    const auto* code = reinterpret_cast<const void*>(&LetGoOfStartUpCode);
    const std::span<const std::uint8_t> bytes = MappingOf(code).bytes;
    ASSERT_FALSE(bytes.empty());
    const long touched = TouchAll(bytes);
    ASSERT_GE(touched * 1024, static_cast<long>(bytes.size()) * 9 / 10);

    std::optional<StartUpCodeKept> first(std::in_place);
    std::optional<StartUpCodeKept> second(std::in_place);
    LetGoOfStartUpCode();
    LetGoOfStartUpCode();
    EXPECT_GE(MappingOf(code).residentKilobytes, touched * 9 / 10);
    first.reset();
    EXPECT_GE(MappingOf(code).residentKilobytes, touched * 9 / 10);
    second.reset();
    EXPECT_LT(MappingOf(code).residentKilobytes, touched / 4);

    // What was asked went with the last hold: a hold that nobody asked to let go during leaves the pages alone.
    const long again = TouchAll(bytes);
    {
        const StartUpCodeKept kept;
    }
    EXPECT_GE(MappingOf(code).residentKilobytes, again * 9 / 10);
}

TEST(StartUpCode, WhatTheStartRelocatedKeepsWorking)
{
    LetGoOfStartUpCode();
    // An error's type and its message come through the game's relocated tables: its virtual functions and its strings.
    try
    {
        throw Error(ErrorKind::Io, "The disk is gone");
    }
    catch (const std::exception& error)
    {
        EXPECT_STREQ(error.what(), "The disk is gone");
    }
}

} // namespace
} // namespace fizzmere::platform
