#include "engine/storage/KeyValueStore.h"

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "engine/storage/StorageError.h"
#include "tests/support/Process.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <random>
#include <thread>

namespace fizzmere {
namespace {

using namespace KeyValueStore;

TEST(KeyValueStore, KeepsWhatWasFlushedWithItsTypes)
{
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
        SetInt("never flushed", 1);
    });
    RunInOwnProcess([&] {
        EXPECT_THAT(Keys(), testing::ElementsAre("digits", "empty", "float", "int", "nan", "text", "zero"));
        EXPECT_EQ(GetInt("int"), INT32_MIN);
        EXPECT_EQ(GetFloat("float"), 3);
        EXPECT_TRUE(std::isnan(GetFloat("nan")));
        EXPECT_EQ(GetString("text"), text);
        EXPECT_EQ(GetString("empty", "fallback"), "");
        EXPECT_EQ(GetInt("digits", -1), -1);
        EXPECT_EQ(GetInt("float", -1), -1);
        for (const std::string& key : Keys())
            DeleteKey(key);
        Flush();
    });
    EXPECT_TRUE(Keys().empty());
}

struct LastMinuteSaver : Component
{
    void OnPause(bool) override { SetInt("paused", 1); }
    void OnQuit() override { SetInt("quit", 1); }
};

TEST(KeyValueStore, IsWrittenAfterThePauseHooksAndAfterTheQuitHooks)
{
    RunInOwnProcess([] {
        SceneObject::Create()->AddComponent<LastMinuteSaver>();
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

    // As on a full disk.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit nothing{0, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &nothing);
    Engine::Shutdown();
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_EQ(EngineLog::TakeEscapedErrors().size(), 1);
    EXPECT_EQ(Engine::ExitCode(), EXIT_FAILURE);
}

/// A write on the main thread, or one that a worker carries out while the main thread changes the values again.
class KilledWrites : public testing::TestWithParam<bool>
{};

TEST_P(KilledWrites, LeaveOneCompleteWrite)
{
    const bool inBackground = GetParam();
    constexpr int keyCount = 40;
    const auto valueOf = [](int generation) { return std::string(3000, 'x') + std::to_string(generation); };
    const auto started = ScratchPath("started");
    std::mt19937 random(std::random_device{}());

    for (int round = 1; round <= 25; ++round)
    {
        ChildProcess writer([&] {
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
        ASSERT_TRUE(Eventually([&] { return Files::Exists(started); }));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20'000));
        writer.Kill();
        writer.Wait();
        Files::Delete(started);

        RunInOwnProcess([&] {
            ASSERT_GE(GetInt("generation"), round);
            for (int key = 0; key < keyCount; ++key)
                ASSERT_TRUE(GetString(std::to_string(key)) == valueOf(GetInt("generation"))) << "key " << key;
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
        FlushInBackground(nullptr);
        SetInt("coins", 3);
        SetInt("lives", 5);
        WaitForWrite();
    });
    RunInOwnProcess([] {
        EXPECT_EQ(GetInt("coins"), 2);
        EXPECT_FALSE(HasKey("name"));
        EXPECT_FALSE(HasKey("lives"));
        SetInt("coins", 4);
        FlushInBackground(nullptr);
        SetInt("lives", 6);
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
        const auto later = [&made](std::string text) {
            return [&made, text] {
                ++made;
                return text;
            };
        };
        SetStringLater("counts", later("1"));
        SetStringLater("counts", later("2"));
        EXPECT_TRUE(HasKey("counts"));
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
        EXPECT_EQ(made, 2);

        SetStringLater("counts", later("4"));
        SetStringLater("session", later("a"));
        FlushInBackground(nullptr);
        EXPECT_EQ(made, 4);
        SetStringLater("session", later("b"));
        Flush();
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

        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        const rlimit nothing{0, usual.rlim_max};
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &nothing);
        std::vector<std::string> failures;
        FlushInBackground([&](const StorageError& error) { failures.push_back(error.Message()); });
        EXPECT_TRUE(Eventually([&] {
            Engine::RunFrame();
            return !failures.empty();
        }));
        setrlimit(RLIMIT_FSIZE, &usual);
        EXPECT_THAT(failures, testing::ElementsAre(testing::HasSubstr("store.db")));

        Flush();
    });
    RunInOwnProcess([] { EXPECT_EQ(GetInt("coins"), 7); });
}

TEST(KeyValueStore, ADamagedFileIsSetAsideAndTheGameGoesOn)
{
    const auto file = Folders::Data() / "store.db";
    const auto launch = [] {
        EXPECT_FALSE(HasKey("coins"));
        SetString("coins", std::string(20'000, '9'));
        Flush();
    };

    RunInOwnProcess(launch);
    const std::string truncated = Files::ReadText(file).substr(0, 9000);
    int number = 0;
    for (const std::string& damaged : {truncated, std::string(200, '?')})
    {
        Files::Write(file, damaged);
        RunInOwnProcess(launch);
        EXPECT_TRUE(Files::ReadText(file.string() + ".damaged-" + std::to_string(++number)) == damaged);
    }
    EXPECT_TRUE(HasKey("coins"));
}

TEST(KeyValueStore, TheEntriesThatADamagedFileStillHoldsGoOn)
{
    const auto file = Folders::Data() / "store.db";
    RunInOwnProcess([] {
        SetInt("level", 7);
        SetString("name", "Pip");
        Flush();
    });
    // The third page holds the index of the keys, without which the entries can still be read in turn.
    std::string bytes = Files::ReadBytes(file);
    bytes.at(2 * 4096) = '\xff';
    Files::Write(file, bytes);

    RunInOwnProcess([] {
        std::vector<std::string> warnings;
        EngineLog::Logged().Subscribe([&](const EngineLogEntry& entry) { warnings.push_back(entry.message); });
        EXPECT_EQ(GetInt("level"), 7);
        EXPECT_EQ(GetString("name"), "Pip");
        EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr("the 2 entries that could still be read go on")));
    });
    EXPECT_EQ(Files::ReadBytes(file.string() + ".damaged-1"), bytes);
    RunInOwnProcess([] { EXPECT_EQ(GetString("name"), "Pip"); });
}

} // namespace
} // namespace fizzmere
