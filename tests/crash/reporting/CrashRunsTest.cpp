#include "engine/settings/Settings.h"
#include "engine/storage/Files.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Process.h"
#include "tests/support/StandInBackend.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace fizzmere {
namespace {

using testing::HasSubstr;

/// The game, run by the driver on a data folder of its own, against a stand-in backend in this process.
class CrashRuns : public testing::Test
{
protected:
    // Members are built before this body runs, so the backend exists by the time the settings are
    // read. They are copied into the environment because the driver is another process and cannot
    // see this one's Settings; the last argument 1 overwrites values already there.
    CrashRuns()
    {
        for (const char* name : {"CLOUD_URL", "USER_SETTINGS_BACKUP_URL", "CRASH_ATTACHMENTS_URL", "CRASH_REPORTS_URL",
                                 "LIVEOPS_FILE_HOST"})
            setenv((std::string("FIZZMERE_") + name).c_str(), Settings::Get(name).c_str(), 1);
        setenv("FIZZMERE_CERTIFICATE_AUTHORITY", LoopbackServer::AuthorityFile().c_str(), 1);
    }

    // All calls within a test use the same data folder, so a second Drive is the next start of the
    // same installation.
    ProgramResult Drive(const std::string& script)
    {
        return RunProgram({BuiltProgram("fizzmere-drive"), "--no-draw", "--data-dir", data.string(), "-"}, script);
    }

    std::vector<std::string> Attachments() const
    {
        std::vector<std::string> names;
        // The folder may not exist before the first crash, and that counts as no attachments.
        if (Files::FolderExists(data / "files" / "CrashAttachments"))
            for (const auto& file : Files::List(data / "files" / "CrashAttachments"))
                names.push_back(file.filename().string());
        return names;
    }

    StandInBackend backend;
    const std::filesystem::path data = ScratchPath("data");
};

TEST_F(CrashRuns, AScriptCrashIsKeptThenSentByTheNextStartUntilTheBackendTakesIt)
{
    // The upload that the crash starts is refused, and so is the first try at the next start.
    backend.RefuseNextCrashAttachment(500);
    // Two refusals are queued, one for the crashing run and one for the start after it. With one
    // fewer the second run would already deliver, and the checks on the kept file would fail.
    backend.RefuseNextCrashAttachment(500);
    const ProgramResult crashed = Drive("frames 120\nsettle\ncrash script\n");
    EXPECT_EQ(crashed.exitCode, 1) << crashed.output;
    EXPECT_THAT(crashed.output, HasSubstr("alert: The game crashed / The game crashed and will now close / Ok"));
    const auto kept = Attachments();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_THAT(kept[0], testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.json"));

    const ProgramResult next = Drive("frames 180\nsettle\nprint crash\nframes 60\nquit\n");
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_THAT(next.output, HasSubstr("crashed-last-session=true"));
    // The flag is answered in this run, yet the file stays under the same name because its upload
    // was refused again.
    EXPECT_EQ(Attachments(), kept);
    EXPECT_TRUE(backend.CrashAttachments().empty());

    const ProgramResult last = Drive("frames 180\nsettle\nprint crash\nframes 60\nquit\n");
    EXPECT_EQ(last.exitCode, 0) << last.output;
    // The crash lies two runs back, so the flag is false, while the attachment is sent only now.
    // Delivery therefore cannot depend on the flag.
    EXPECT_THAT(last.output, HasSubstr("crashed-last-session=false"));
    EXPECT_TRUE(Attachments().empty());
    const auto taken = backend.CrashAttachments();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0]->GetString("fileName"), kept[0]);
    EXPECT_EQ(taken[0]->GetString("game"), "fizzmere");

    // The analytics heard of the crash at the start after it.
    bool heard = false;
    // The event may sit in any of the pools, so all folders are searched and one hit is enough.
    for (const auto& pool : Files::List(data / "files", "*.rawevents", Files::Search::AllFolders))
        heard = heard || Files::ReadText(pool).find("gameCrashedLastSession") != std::string::npos;
    EXPECT_TRUE(heard);
}

} // namespace
} // namespace fizzmere
