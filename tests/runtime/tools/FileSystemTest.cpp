#include "runtime/tools/FileSystem.h"

#include "engine/storage/StorageError.h"
#include "runtime/tools/FileDirectory.h"
#include "runtime/tools/TextureLoader.h"

#include <gmock/gmock.h>

namespace fizzmere::runtime {
namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

TEST(FileSystem, WritesThroughMissingDirectoriesAndListsByMode)
{
    const auto files = New<FileSystem>();
    const std::string root = files->PersistentDataPath() + "/a";
    files->WriteAllText(root + "/x.json", "1");
    files->WriteAllBytes(root + "/b/y.json", "2");

    EXPECT_THAT(files->EnumerateFiles(root, "*.json"), ElementsAre(root + "/x.json"));
    EXPECT_THAT(files->EnumerateFiles(root, "?.json", PathMode::NameOnly, Files::Search::AllFolders),
                ElementsAre("y.json", "x.json"));
    EXPECT_THAT([&] { files->EnumerateDirectories(root, "*", PathMode{3}); },
                ThrowsMessage<Error>("PathMode 3 is not supported"));

    EXPECT_THROW(files->ReadAllBytes(root + "/missing"), StorageError);
    EXPECT_EQ(files->ReadAllBytesNoThrow(root + "/missing"), std::nullopt);
    EXPECT_THROW(New<TextureLoader>()->LoadTexture(root + "/x.json"), StorageError);
}

TEST(FileDirectory, RenamingNeverOverwritesAndDeletingTakesEverything)
{
    const auto directory = New<FileDirectory>(New<FileSystem>()->PersistentDataPath())->GetSubDirectory("a");
    directory->Delete();
    directory->GetSubDirectory("b")->Ensure();
    const auto old = directory->GetFile("old.txt");
    old->WriteAllBytes("first");
    const auto renamed = old->Rename("new.txt");
    EXPECT_FALSE(old->Exists());

    old->WriteAllBytes("second");
    EXPECT_THROW(old->Rename("new.txt"), StorageError);
    EXPECT_EQ(directory->IterateFiles("n*").at(0)->ReadAllBytes(), "first");

    directory->Delete();
    EXPECT_FALSE(renamed->Exists());
}

} // namespace
} // namespace fizzmere::runtime
