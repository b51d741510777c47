/*
 * Checks that the key-value store keeps flushed values through quits, kills, a full disk and
 * damaged files. Steps run in processes of their own, so that a later one knows only what reached
 * the disk. A process that ends without `Engine::Shutdown` leaves its writes in the log beside the
 * file, while a shutdown merges them into it; the damage tests use this to prepare both, change
 * their bytes and open the store again. Warnings are collected by subscribing before the first
 * read, so that what opening the store says is caught too.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "engine/storage/StorageError.h"
#include "engine/storage/StoreLog.h"
#include "tests/support/Process.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <sstream>
#include <thread>

namespace fizzmere {
namespace {

using namespace KeyValueStore;

/// While it lives, no file of this process may grow by a byte, as on a full disk.
class FullDisk
{
public:
    FullDisk()
    {
        getrlimit(RLIMIT_FSIZE, &usual);
        // Just the soft limit drops to 0. The hard limit stays, since a process without privileges
        // could not raise it again and the destructor's restore would fail.
        const rlimit nothing{0, usual.rlim_max};
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error that the store can report.
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &nothing);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &usual); }

private:
    rlimit usual{};
};

TEST(KeyValueStore, KeepsWhatWasFlushedWithItsTypes)
{
    // The explicit length keeps the zero byte inside the text: four bytes, with a last one that is
    // not valid UTF-8.
    const std::string text("12\0\xff", 4);
    RunInOwnProcess([&] {
        SetInt("int", INT32_MIN);
        SetFloat("float", 3);
        SetFloat("nan", NAN);
        SetString("text", text);
        SetString("digits", "12");
        SetString("empty", "");
        SetInt("deleted", 1);
        Flush();
        DeleteKey("deleted");
        SetInt("zero", 0);
        Flush();
        // The process ends without another write, so this key must be missing from the list in the
        // next one.
        SetInt("never flushed", 1);
    });
    RunInOwnProcess([&] {
        EXPECT_THAT(Keys(), testing::ElementsAre("digits", "empty", "float", "int", "nan", "text", "zero"));
        EXPECT_EQ(GetInt("int"), INT32_MIN);
        EXPECT_EQ(GetFloat("float"), 3);
        EXPECT_TRUE(std::isnan(GetFloat("nan")));
        EXPECT_EQ(GetString("text"), text);
        EXPECT_EQ(GetString("empty", "fallback"), "");
        // Types are kept strictly: the text "12" is not read as a number, and the float 3 is not
        // read as an int although it is whole. Both give the fallback.
        EXPECT_EQ(GetInt("digits", -1), -1);
        EXPECT_EQ(GetInt("float", -1), -1);
        for (const std::string& key : Keys())
            DeleteKey(key);
        Flush();
    });
    // The test's own process reads the store here for the first time, after both children have
    // ended, so it sees what they left on disk.
    EXPECT_TRUE(Keys().empty());
}

struct LastMinuteSaver : Component
{
    // The hooks set values without flushing them. The values are kept only if the store is written
    // after the hooks have run.
    void OnPause(bool) override { SetInt("paused", 1); }
    void OnQuit() override { SetInt("quit", 1); }
};

TEST(KeyValueStore, IsWrittenAfterThePauseHooksAndAfterTheQuitHooks)
{
    RunInOwnProcess([] {
        SceneObject::Create()->AddComponent<LastMinuteSaver>();
        // No flush or shutdown follows, so the pause alone has to write the value.
        Engine::SetPaused(true);
    });
    RunInOwnProcess([] {
        EXPECT_THAT(Keys(), testing::ElementsAre("paused"));
        SceneObject::Create()->AddComponent<LastMinuteSaver>();
        Engine::Shutdown();
    });
    EXPECT_TRUE(HasKey("quit"));
}

TEST(KeyValueStore, AFailedLastWriteFailsTheRun)
{
    SetInt("unsaved", 1);

    {
        // The limit covers the shutdown alone and is lifted before the checks below.
        const FullDisk full;
        Engine::Shutdown();
    }

    EXPECT_EQ(EngineLog::TakeEscapedErrors().size(), 1);
    // The failed write does not throw out of `Shutdown`. It shows as one logged error and in the
    // exit code of the run.
    EXPECT_EQ(Engine::ExitCode(), EXIT_FAILURE);
}

/// A write on the main thread, or one that a worker carries out while the main thread changes the values again.
class KilledWrites : public testing::TestWithParam<bool>
{};

TEST_P(KilledWrites, LeaveOneCompleteWrite)
{
    const bool inBackground = GetParam();
    constexpr int keyCount = 40;
    // Each value ends in its generation, and 40 values of some 3000 bytes spread a write over many
    // pages. A write that was only partly kept would show as keys whose generations differ.
    const auto valueOf = [](int generation) { return std::string(3000, 'x') + std::to_string(generation); };
    const auto started = ScratchPath("started");
    std::mt19937 random(std::random_device{}());

    for (int round = 1; round <= 25; ++round)
    {
        ChildProcess writer([&] {
            // Each round goes on from the generation that the last one left, so after round n the
            // stored number is at least n.
            const int first = GetInt("generation") + 1;
            for (int generation = first;; ++generation)
            {
                for (int key = 0; key < keyCount; ++key)
                    SetString(std::to_string(key), valueOf(generation));
                SetInt("generation", generation);
                inBackground ? FlushInBackground(nullptr) : Flush();
                // A background write has surely ended once the next one has begun.
                if (!inBackground || generation > first)
                    Files::Append(started, "");
            }
        });
        // The marker appears once a write is complete. Without this wait a kill could come before
        // the first write, and the count checked below would fall behind the round.
        ASSERT_TRUE(Eventually([&] { return Files::Exists(started); }));
        // A random wait of up to 20 ms lets the kill land at a different point of the writing in
        // each round.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20'000));
        writer.Kill();
        // The writer must be gone before the marker is deleted, or it could create it again and
        // the next round would not wait for a write of its own.
        writer.Wait();
        Files::Delete(started);

        // A write cut off is no damage: nothing is said of it.
        RunInOwnProcess([&] {
            std::vector<std::string> warnings;
            EngineLog::Logged().Subscribe([&](const EngineLogEntry& entry) { warnings.push_back(entry.message); });
            ASSERT_GE(GetInt("generation"), round);
            for (int key = 0; key < keyCount; ++key)
                ASSERT_TRUE(GetString(std::to_string(key)) == valueOf(GetInt("generation"))) << "key " << key;
            EXPECT_THAT(warnings, testing::IsEmpty());
        });
    }
}

INSTANTIATE_TEST_SUITE_P(KeyValueStore, KilledWrites, testing::Bool(),
                         [](const auto& info) { return info.param ? "InBackground" : "OnTheMainThread"; });

TEST(KeyValueStore, ABackgroundWriteHoldsTheChangesOfItsStartAndAFlushAfterItTheRest)
{
    RunInOwnProcess([] {
        SetInt("coins", 1);
        SetString("name", "Pip");
        Flush();
        SetInt("coins", 2);
        DeleteKey("name");
        // The write takes the values as they are now: coins at 2 and no name. The two changes
        // below come too late for it.
        FlushInBackground(nullptr);
        SetInt("coins", 3);
        SetInt("lives", 5);
        // Without this wait the process could end before the background write does.
        WaitForWrite();
    });
    RunInOwnProcess([] {
        EXPECT_EQ(GetInt("coins"), 2);
        EXPECT_FALSE(HasKey("name"));
        EXPECT_FALSE(HasKey("lives"));
        SetInt("coins", 4);
        FlushInBackground(nullptr);
        SetInt("lives", 6);
        // The flush may meet a background write still under way. Afterwards both that write's
        // coins and the later lives must be on disk.
        Flush();
    });
    RunInOwnProcess([] {
        EXPECT_EQ(GetInt("coins"), 4);
        EXPECT_EQ(GetInt("lives"), 6);
    });
}

TEST(KeyValueStore, AValueSetForLaterIsMadeOnceWhenItsKeyIsReadOrTheStoreIsWritten)
{
    RunInOwnProcess([] {
        int made = 0;
        // Returns a maker that counts its calls in `made`, so the test can tell when a value is
        // really produced. The text is held by copy, as the maker outlives this call.
        const auto later = [&made](std::string text) {
            return [&made, text] {
                ++made;
                return text;
            };
        };
        SetStringLater("counts", later("1"));
        SetStringLater("counts", later("2"));
        EXPECT_TRUE(HasKey("counts"));
        // Neither replacing a pending value nor asking whether its key exists makes it. The first
        // maker is dropped without being called.
        EXPECT_EQ(made, 0);
        EXPECT_EQ(GetString("counts"), "2");
        EXPECT_EQ(GetString("counts"), "2");
        EXPECT_EQ(made, 1);

        SetStringLater("dropped", later("never"));
        DeleteKey("dropped");
        SetStringLater("replaced", later("never"));
        SetInt("replaced", 7);
        EXPECT_FALSE(HasKey("dropped"));
        EXPECT_EQ(GetInt("replaced"), 7);
        EXPECT_EQ(made, 1);

        SetStringLater("counts", later("3"));
        EXPECT_THAT(Keys(), testing::ElementsAre("counts", "replaced"));
        // Listing the keys makes a pending value too, which takes the count from 1 to 2.
        EXPECT_EQ(made, 2);

        SetStringLater("counts", later("4"));
        SetStringLater("session", later("a"));
        FlushInBackground(nullptr);
        // Both pending values are made before the call returns, so the makers need not wait for
        // the background write: 2 + 2 = 4.
        EXPECT_EQ(made, 4);
        SetStringLater("session", later("b"));
        Flush();
        // Only the session was set again, so one more value is made; counts is not made a second
        // time.
        EXPECT_EQ(made, 5);
        // The run ends as a kill would, before another write.
        SetStringLater("session", later("never written"));
    });
    RunInOwnProcess([] {
        EXPECT_EQ(GetString("counts"), "4");
        EXPECT_EQ(GetString("session"), "b");
    });
}

TEST(KeyValueStore, ABackgroundWriteThatFailsSaysSoInALaterFrameAndKeepsItsChanges)
{
    RunInOwnProcess([] {
        SetInt("coins", 1);
        Flush();
        SetInt("coins", 7);

        std::vector<std::string> failures;
        {
            const FullDisk full;
            FlushInBackground([&](const StorageError& error) { failures.push_back(error.Message()); });
            // The failure is handed over in a frame, so the wait has to run frames itself. The
            // disk stays full until the handler has been called.
            EXPECT_TRUE(Eventually([&] {
                Engine::RunFrame();
                return !failures.empty();
            }));
        }
        EXPECT_THAT(failures, testing::ElementsAre(testing::HasSubstr("store.db")));

        // Nothing is set again after the failure, so the 7 read in the next process shows that the
        // failed write's change was still waiting to be written.
        Flush();
    });
    RunInOwnProcess([] { EXPECT_EQ(GetInt("coins"), 7); });
}

TEST(KeyValueStore, ADamagedFileIsSetAsideWithItsLogAndTheGameGoesOn)
{
    const auto file = Folders::Data() / "store.db";
    // Each launch quits, which merges its write into the file.
    const auto launch = [] {
        // Each launch must start from an empty store, whatever the damaged file or its log held
        // before.
        EXPECT_FALSE(HasKey("coins"));
        EXPECT_FALSE(HasKey("lives"));
        // 20,000 bytes take several pages of 4096, so a cut at 9000 bytes falls inside the third
        // page and loses a part of the value.
        SetString("coins", std::string(20'000, '9'));
        Engine::Shutdown();
    };

    RunInOwnProcess(launch);
    EXPECT_FALSE(Files::Exists(StoreLog::Of(file)));
    const std::string truncated = Files::ReadText(file).substr(0, 9000);
    int number = 0;
    // The first damage is a real file cut short, the second is no store at all. They are set aside
    // under the numbers 1 and 2, with their bytes unchanged.
    for (const std::string& damaged : {truncated, std::string(200, '?')})
    {
        Files::Write(file, damaged);
        RunInOwnProcess(launch);
        EXPECT_TRUE(Files::ReadText(file.string() + ".damaged-" + std::to_string(++number)) == damaged);
    }

    // A kill leaves a write in the log, beside a file then damaged where the log does not reach: the log goes aside
    // with the file that it belongs to, and the new file does not take it in.
    RunInOwnProcess([] {
        // Ending without a shutdown keeps this write in the log. If the new file took the log in,
        // `launch` would find lives and fail.
        SetInt("lives", 5);
        Flush();
    });
    Files::Write(file, Files::ReadBytes(file).substr(0, 9000));
    RunInOwnProcess(launch);
    EXPECT_TRUE(Files::Exists(file.string() + ".damaged-3-wal"));
    EXPECT_TRUE(HasKey("coins"));
}

/// A launch killed after two writes leaves them in the log: the first sets the level to 2, the second to 3. Damage in
/// the log loses the writes from the damage on, which the game says, and keeps those before it.
TEST(KeyValueStore, ADamagedOrCutOffLogKeepsTheWritesBeforeTheDamageAndSaysSo)
{
    const auto file = Folders::Data() / "store.db";
    const auto log = StoreLog::Of(file);
    const auto sizes = ScratchPath("sizes");
    using Damage = std::function<void(std::string & bytes, std::int64_t first, std::int64_t second)>;
    // A byte inside the last page of the write that ends at `end`.
    const auto flipBefore = [](bool second) -> Damage {
        return [second](std::string& bytes, std::int64_t first, std::int64_t end) {
            // 1000 bytes back from the end of a write lies inside its last page, which is 4096
            // bytes long.
            bytes.at((second ? end : first) - 1000) ^= 0x10;
        };
    };
    // `level` is the value that must survive: 1 from the file, 2 or 3 from the log. `said` is a
    // part of the one expected warning, or null where the store must stay silent.
    const struct
    {
        const char* name;
        Damage damage;
        int level;
        const char* said;
    } cases[] = {
        {"sound", [](std::string&, std::int64_t, std::int64_t) {}, 3, nullptr},
        {"the last write flipped", flipBefore(true), 2, "is damaged"},
        {"the first write flipped", flipBefore(false), 1, "is damaged"},
        {"the header flipped", [](std::string& bytes, std::int64_t, std::int64_t) { bytes.at(20) ^= 1; }, 1,
         "is damaged"},
        {"cut off in the last write",
         [](std::string& bytes, std::int64_t first, std::int64_t second) { bytes.resize((first + second) / 2); }, 2,
         "was cut off"},
        // What a kill leaves in the middle of a third write: a page that ends no write.
        {"a write cut off by a kill",
         [](std::string& bytes, std::int64_t first, std::int64_t second) {
             std::string page = bytes.substr(first, second - first);
             // Clears bytes 4 to 7 of the copied write's first header, so that it does not mark
             // the end of a write. Half of the copy is then appended, and the two whole writes
             // before it must still count.
             page.replace(4, 4, 4, '\0');
             bytes += page.substr(0, page.size() / 2);
         },
         3, nullptr},
        // A kill between the header and the page of a third write's last frame: a header that ends a write, beside a
        // page that is not its own.
        {"a write's end cut off by a kill",
         [](std::string& bytes, std::int64_t, std::int64_t second) {
             constexpr std::int64_t frameSize = 24 + 4096;
             // The copy is exactly one whole frame, so the length of the log does not give it
             // away. The store must turn it down by its content and say nothing.
             bytes += bytes.substr(second - frameSize, frameSize);
         },
         3, nullptr},
    };

    // Listing a folder that does not exist throws, and the first round lists this one before any
    // process has written to it.
    Files::CreateFolder(Folders::Data());
    for (const auto& [name, damage, level, said] : cases)
    {
        SCOPED_TRACE(name);
        for (const auto& stored : Files::List(Folders::Data(), "store.db*"))
            Files::Delete(stored);
        RunInOwnProcess([] {
            SetInt("level", 1);
            // The shutdown merges level 1 into the file, so it survives whatever happens to the
            // log.
            Engine::Shutdown();
        });
        RunInOwnProcess([&] {
            SetInt("level", 2);
            Flush();
            const std::int64_t first = Files::Size(log);
            SetInt("level", 3);
            Flush();
            // The sizes pass to the parent through a file, since variables changed in the child do
            // not come back.
            Files::Write(sizes, std::to_string(first) + " " + std::to_string(Files::Size(log)));
        });
        std::istringstream written(Files::ReadText(sizes));
        std::int64_t first = 0;
        std::int64_t second = 0;
        written >> first >> second;
        std::string bytes = Files::ReadBytes(log);
        damage(bytes, first, second);
        Files::Write(log, bytes);

        RunInOwnProcess([&] {
            std::vector<std::string> warnings;
            EngineLog::Logged().Subscribe([&](const EngineLogEntry& entry) { warnings.push_back(entry.message); });
            EXPECT_EQ(GetInt("level"), level);
            if (said)
                EXPECT_THAT(warnings, testing::ElementsAre(testing::AllOf(testing::HasSubstr(said),
                                                                          testing::HasSubstr("store.db-wal"))));
            else
                EXPECT_THAT(warnings, testing::IsEmpty());
            // The store must take new writes after the damage. The next process then checks that
            // they are kept and that the level has not moved to a write given up before.
            SetString("name", "Pip");
            Flush();
        });
        RunInOwnProcess([&] {
            EXPECT_EQ(GetInt("level"), level);
            EXPECT_EQ(GetString("name"), "Pip");
        });
    }
}

/// What a kill leaves of a write at any step of it: the log up to that point, beside the file and the index as they
/// were before the write. Until the write's last page is in, the store reads as before the write, and from then on as
/// after it, and says nothing of damage.
TEST(KeyValueStore, AWriteCutOffAtAnyPointOfItsLogReadsAsBeforeItOrAsAfterIt)
{
    const auto file = Folders::Data() / "store.db";
    const std::filesystem::path beside[] = {file, StoreLog::Of(file), StoreLog::IndexOf(file)};
    const auto before = [&](int i) { return ScratchPath("before-" + std::to_string(i)); };
    // Each of the three values is longer than a page of 4096 bytes, so a write takes several pages
    // and can be cut between them.
    const auto write = [](char generation) {
        for (int key = 0; key < 3; ++key)
            SetString(std::to_string(key), std::string(5000, generation));
        Flush();
    };
    RunInOwnProcess([&] {
        write('a');
        // The copies are taken between the two writes, so they hold the file, log and index as a
        // kill during the second write would find them.
        for (int i = 0; i < 3; ++i)
            Files::Write(before(i), Files::ReadBytes(beside[i]));
        write('b');
    });
    const std::string after = Files::ReadBytes(beside[1]);
    const auto start = static_cast<std::size_t>(Files::Size(before(1)));
    // The second write must have made the log longer. Otherwise there would be no cuts inside it
    // to try.
    ASSERT_LT(start, after.size());

    std::vector<std::size_t> cuts;
    // 509 shares no factor with a frame of 24 + 4096 bytes, so the cuts move through the frames
    // and fall in different places of each. The full length is added after the loop as the one
    // case where the write is complete.
    for (std::size_t cut = start; cut < after.size(); cut += 509)
        cuts.push_back(cut);
    cuts.push_back(after.size());
    for (const std::size_t cut : cuts)
    {
        SCOPED_TRACE(cut);
        // The three files are put back for each cut, as the process of the round before may have
        // changed them on opening the store.
        Files::Write(beside[0], Files::ReadBytes(before(0)));
        Files::Write(beside[1], after.substr(0, cut));
        Files::Write(beside[2], Files::ReadBytes(before(2)));
        RunInOwnProcess([&] {
            std::vector<std::string> warnings;
            EngineLog::Logged().Subscribe([&](const EngineLogEntry& entry) { warnings.push_back(entry.message); });
            const char generation = cut == after.size() ? 'b' : 'a';
            for (int key = 0; key < 3; ++key)
                EXPECT_TRUE(GetString(std::to_string(key)) == std::string(5000, generation)) << "key " << key;
            EXPECT_THAT(warnings, testing::IsEmpty());
        });
    }
}

/// Makes a folder read-only, even for the superuser, while it lives.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const std::filesystem::path& folder)
        : descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        // The flag is tried only on a folder that opened. `isSet` stays false if either step
        // fails, and a test can then skip instead of relying on it.
        isSet = descriptor >= 0 && SetImmutable(true);
    }
    ~ReadOnlyFolder()
    {
        // The flag is cleared through the same descriptor, so this comes before the close. A
        // folder that this object did not lock is left as it was.
        if (isSet)
            SetImmutable(false);
        if (descriptor >= 0)
            close(descriptor);
    }
    bool IsSet() const { return isSet; }

private:
    bool SetImmutable(bool immutable) const
    {
        int flags = 0;
        // The present flags are read first so that the change touches one bit and keeps the
        // others. False means that the file system or the process's rights do not allow it.
        if (ioctl(descriptor, FS_IOC_GETFLAGS, &flags) != 0)
            return false;
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        return ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    }

    int descriptor;
    bool isSet = false;
};

TEST(KeyValueStore, InAReadOnlyFolderTheFileIsReadWithTheLogThatAKillLeftAndAWriteSaysItCannot)
{
    RunInOwnProcess([] {
        SetInt("level", 1);
        // The shutdown leaves no log, so the first read below finds the file alone in a folder
        // where none can be made.
        Engine::Shutdown();
    });
    {
        const ReadOnlyFolder readOnly(Folders::Data());
        if (!readOnly.IsSet())
            GTEST_SKIP() << "This filesystem cannot make a folder read-only for the superuser";
        // The file cannot take a log here, so it is read as it is.
        RunInOwnProcess([] {
            std::vector<std::string> warnings;
            EngineLog::Logged().Subscribe([&](const EngineLogEntry& entry) { warnings.push_back(entry.message); });
            EXPECT_EQ(GetInt("level"), 1);
            EXPECT_THAT(warnings, testing::ElementsAre(testing::AllOf(testing::HasSubstr("Cannot use the saved data"),
                                                                      testing::HasSubstr("read as it is"))));
            SetInt("level", 2);
            EXPECT_THROW(Flush(), StorageError);
            // The second flush must fail as well: the failed one keeps its change pending and does
            // not count it as written.
            EXPECT_THROW(Flush(), StorageError);
            EXPECT_EQ(GetInt("level"), 2);
        });
    }
    RunInOwnProcess([] {
        // The folder can be written again here, and the file still holds 1, as the refused 2 lived
        // in that process's memory alone.
        EXPECT_EQ(GetInt("level"), 1);
        SetInt("level", 3);
        // Without a shutdown, level 3 stays in the log. The read-only read below gives 3 only if
        // it takes the log into account.
        Flush();
    });
    const ReadOnlyFolder readOnly(Folders::Data());
    RunInOwnProcess([] { EXPECT_EQ(GetInt("level"), 3); });
}

TEST(KeyValueStore, TheEntriesThatADamagedFileStillHoldsGoOn)
{
    const auto file = Folders::Data() / "store.db";
    RunInOwnProcess([] {
        SetInt("level", 7);
        SetString("name", "Pip");
        Engine::Shutdown();
    });
    // The third page holds the index of the keys, without which the entries can still be read in turn.
    std::string bytes = Files::ReadBytes(file);
    // Pages are 4096 bytes, so byte 8192 is the first of the third page. The pages before it stay
    // whole.
    bytes.at(2 * 4096) = '\xff';
    Files::Write(file, bytes);

    RunInOwnProcess([] {
        std::vector<std::string> warnings;
        EngineLog::Logged().Subscribe([&](const EngineLogEntry& entry) { warnings.push_back(entry.message); });
        EXPECT_EQ(GetInt("level"), 7);
        EXPECT_EQ(GetString("name"), "Pip");
        EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr("the 2 entries that could still be read go on")));
    });
    // The set-aside file keeps the damaged bytes as they were, while the entries go on in a new
    // file.
    EXPECT_EQ(Files::ReadBytes(file.string() + ".damaged-1"), bytes);
    // A second process finds the name again, so the rescued entries were written and not just held
    // in memory.
    RunInOwnProcess([] { EXPECT_EQ(GetString("name"), "Pip"); });
}

} // namespace
} // namespace fizzmere
