#include "core/Error.h"
#include "engine/storage/Files.h"
#include "tests/fuzz/Readers.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace fizzmere::fuzz {
namespace {

const std::filesystem::path Cases = std::filesystem::path(FIZZMERE_SOURCE_DIR) / "tests/fuzz/cases";

/// Every input that once broke a reader, and a few small hostile ones from the fuzzer's corpus, are read again; a
/// memory fault or an escaped exception fails the test.
TEST(FuzzCases, AreReadSafely)
{
    PrepareReaders();
    int read = 0;
    for (const std::filesystem::path& folder : Files::ListFolders(Cases))
    {
        const Reader* reader = FindReader(folder.filename().string());
        ASSERT_NE(reader, nullptr) << "No reader is called " << folder.filename();
        for (const std::filesystem::path& file : Files::List(folder))
        {
            SCOPED_TRACE(file.string());
            const std::string bytes = Files::ReadBytes(file);
            EXPECT_NO_THROW(reader->read({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
            ++read;
        }
    }
    EXPECT_GT(read, 0);
}

} // namespace
} // namespace fizzmere::fuzz
