/*
 * Checks the file functions against a real file system: contents, listings, links and the faults
 * that failures are sorted into. Each test works under a persistent or cache folder and builds the
 * tree that it needs there. Listings are compared as whole ordered sequences, so a leftover file
 * or a changed order fails a test as surely as a missing name.
 */
#include "engine/storage/Files.h"

#include "engine/storage/Folders.h"
#include "engine/storage/StorageError.h"

#include <gmock/gmock.h>
#include <unistd.h>

namespace fizzmere {
namespace {

using testing::ElementsAre;

TEST(Files, WriteAppendMoveAndList)
{
    const auto folder = Folders::Persistent();
    Files::CreateFolder(folder / "deep/er");
    Files::Write(folder / "b.json", "old and long");
    // The shorter text must leave nothing of the old one. The file holds a three-byte mark and
    // "[1", then "]", which makes 6 bytes, while `ReadText` drops the mark.
    Files::Write(folder / "b.json", "\xEF\xBB\xBF[1");
    Files::Append(folder / "b.json", "]");
    // Appending nothing still creates the file, which the move below needs.
    Files::Append(folder / "[a].txt", "");
    Files::Move(folder / "[a].txt", folder / "deep/[a].json");

    EXPECT_EQ(Files::ReadText(folder / "b.json"), "[1]");
    EXPECT_EQ(Files::Size(folder / "b.json"), 6);
    EXPECT_GE(Files::LastWriteTime(folder / "b.json").Year(), 2024);
    EXPECT_THAT(Files::List(folder), ElementsAre(folder / "b.json"));
    // Brackets in a pattern stand for themselves. Read as a set of characters, "[a].*" would not
    // match this name.
    EXPECT_THAT(Files::List(folder, "[a].*", Files::Search::AllFolders), ElementsAre(folder / "deep/[a].json"));
    EXPECT_THAT(Files::ListFolders(folder, "d??p"), ElementsAre(folder / "deep"));
}

TEST(Files, AWriteThatNeedNotReachTheDiskReplacesTheFileInOneStepAndLeavesNothingElse)
{
    const auto folder = Folders::Persistent() / "system";
    Files::CreateFolder(folder / "taken");
    Files::Write(folder / "session.json", "first", Files::Durability::System);
    Files::Write(folder / "session.json", "second and longer", Files::Durability::System);
    Files::Write(folder / "session.json", "third", Files::Durability::System);
    Files::Write(folder / "kept.json", "kept");
    const Files::Path link = folder / "link.json";
    // The target is relative to the link's own folder, so the link points at kept.json beside it.
    ASSERT_EQ(symlink("kept.json", link.c_str()), 0);
    // The new file takes the place of the link itself, so the link is gone and the file that it
    // pointed at keeps its text.
    Files::Write(link, "over the link", Files::Durability::System);

    EXPECT_EQ(Files::ReadText(folder / "session.json"), "third");
    EXPECT_EQ(Files::ReadText(link), "over the link");
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Files::ReadText(folder / "kept.json"), "kept");
    // A folder cannot be replaced by a file, and the failed attempt must leave the folder
    // standing.
    EXPECT_THROW(Files::Write(folder / "taken", "a file", Files::Durability::System), StorageError);
    EXPECT_TRUE(Files::FolderExists(folder / "taken"));
    // The exact list also shows that neither the replacing writes nor the failed one left a
    // temporary file behind.
    EXPECT_THAT(Files::List(folder), ElementsAre(folder / "kept.json", folder / "link.json", folder / "session.json"));
}

TEST(Files, AListingIsInTheOrderOfThePathsNameByName)
{
    // A separator sorts before any character of a name, so a folder's files come before its longer-named neighbours.
    const auto folder = Folders::Persistent() / "listed";
    // Compared as plain bytes, "a-b.json" would come before "a/b.json", as '-' is 0x2D and '/' is
    // 0x2F. Name by name, "a" is the shorter first name and comes first. Capitals sort before
    // small letters, and the bytes of the accented name after both.
    const std::vector<std::string> names{"a-b.json", "a/b.json", "a.json", "a/c/d.json",     "a/c-d.json",
                                         "ab.json",  "a/c.json", "A.json", "a/\xC3\xA9.json"};
    for (const std::string& name : names)
    {
        Files::CreateFolder((folder / name).parent_path());
        Files::Write(folder / name, name);
    }
    std::vector<Files::Path> expected;
    for (const std::string& name : names)
        expected.push_back(folder / name);
    // Paths compare name by name, so sorting them gives the order that the listing must have.
    std::ranges::sort(expected);

    EXPECT_EQ(Files::List(folder, "*", Files::Search::AllFolders), expected);
    EXPECT_THAT(Files::ListFolders(folder), ElementsAre(folder / "a"));
    EXPECT_THAT(Files::List(folder / "a"), ElementsAre(folder / "a/b.json", folder / "a/c-d.json", folder / "a/c.json",
                                                       folder / "a/\xC3\xA9.json"));
}

TEST(Files, AListingFollowsLinksButEntersNoLinkToAFolder)
{
    const auto folder = Folders::Persistent() / "linked";
    Files::CreateFolder(folder / "real/inner");
    Files::Write(folder / "real/inner/deep.json", "deep");
    Files::Write(folder / "real/file.json", "file");
    ASSERT_EQ(symlink("real", (folder / "to-folder").c_str()), 0);
    ASSERT_EQ(symlink("real/file.json", (folder / "to-file.json").c_str()), 0);
    // This link has no target, and the listing below leaves it out without failing.
    ASSERT_EQ(symlink("missing.json", (folder / "broken.json").c_str()), 0);

    EXPECT_THAT(Files::List(folder, "*", Files::Search::AllFolders),
                ElementsAre(folder / "real/file.json", folder / "real/inner/deep.json", folder / "to-file.json"));
    // A link to a folder is followed when it is itself the folder asked for. A search of all
    // folders does not enter it, so deep.json is listed once and a link to a parent could not make
    // the search endless.
    EXPECT_THAT(Files::List(folder / "to-folder"), ElementsAre(folder / "to-folder/file.json"));
    EXPECT_THAT(Files::ListFolders(folder), ElementsAre(folder / "real", folder / "to-folder"));
}

TEST(Files, FailuresAreToldApartAndNameThePath)
{
    const auto folder = Folders::Cache();
    Files::Write(folder / "one", "1");
    Files::Write(folder / "two", "2");

    using enum StorageFault;
    // A missing file and a missing folder on the way to it are separate faults. The last case
    // fails because the folder still holds "one" and "two", which deletion without its contents
    // does not allow.
    const std::pair<StorageFault, std::function<void()>> cases[] = {
        {FileNotFound, [&] { Files::ReadBytes(folder / "missing"); }},
        {FileNotFound, [&] { Files::Size(folder / "missing"); }},
        {FolderNotFound, [&] { Files::Append(folder / "missing/file", ""); }},
        {FolderNotFound, [&] { Files::Write(folder / "missing/file", ""); }},
        {FolderNotFound, [&] { Files::List(folder / "missing"); }},
        {AccessDenied, [&] { Files::ReadBytes(folder); }},
        {AlreadyExists, [&] { Files::Move(folder / "one", folder / "two"); }},
        {Other, [&] { Files::DeleteFolder(folder, false); }},
    };
    for (const auto& [fault, action] : cases)
    {
        EXPECT_THAT(action, testing::Throws<StorageError>(testing::AllOf(
                                testing::Property(&StorageError::Fault, fault),
                                testing::Property(&StorageError::Message, testing::HasSubstr(folder.string())))));
    }
    // The refused move must not have touched the file in its way.
    EXPECT_EQ(Files::ReadText(folder / "two"), "2");
}

TEST(Files, ReadingHoldsTheFileOnceAndTakesFilesOfUnknownSize)
{
    const auto file = Folders::Cache() / "large.bin";
    std::string content(300 * 1024, '\0');
    // The pattern repeats after 251 bytes, a prime, so it does not line up with blocks of a power
    // of two. A block read twice or in the wrong place would therefore show.
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7 % 251);
    Files::Write(file, content);

    const std::string read = Files::ReadBytes(file);
    EXPECT_EQ(read, content);
    // The limit is 307200 + 38400 = 345600 bytes. A buffer grown by doubling through powers of two
    // would end at 524288 and fail.
    EXPECT_LT(read.capacity(), content.size() + content.size() / 8);

    Files::Write(file, "");
    EXPECT_EQ(Files::ReadBytes(file), "");
    // The system gives such a file no size: it is read all the same.
    EXPECT_THAT(Files::ReadBytes("/proc/self/status"), testing::HasSubstr("Name:"));
}

} // namespace
} // namespace fizzmere
