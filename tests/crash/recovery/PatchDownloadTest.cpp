#include "core/crypto/Bytes.h"
#include "crash/recovery/PatchDownloader.h"
#include "engine/settings/Settings.h"
#include "runtime/system_info/SystemInfo.h"
#include "tests/support/Bundles.h"
#include "tests/support/EngineTest.h"
#include "tests/support/StandInBackend.h"

namespace fizzmere::crash::recovery {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// One module without points is enough, since these tests fetch and check a bundle but don't apply
// it.
const std::map<std::string, std::string> modulePatch{{"Fizzmere.json", R"({"module": "Fizzmere", "points": {}})"}};

TEST(PatchDownloadAddress, NamesTheObjectAfterTheBuild)
{
    // Version and revision frame the object's name: "1.2.3" and 456 give
    // 1.2.3-android-production-456.assetbundle. The game's name becomes the folder in the address.
    const DownloaderData data("1.2.3", 456, "fizzmere", "https://patches.example");
    EXPECT_EQ(data.AssetBundleName(), "1.2.3-android-production-456.assetbundle");
    EXPECT_EQ(data.PatchUri(), "https://patches.example/fizzmere/1.2.3-android-production-456.assetbundle");

    // The base address comes back without its final slash, so joining it to the folder with a
    // slash, as in the address above, gives a single one.
    Settings::Set("HOTFIX_PATCH_URL", "https://patches.example/");
    EXPECT_EQ(DownloaderData::URL_BASE(), "https://patches.example");
    EXPECT_EQ(ParseRevision("456"), 456);
    // Text that is not a number to its end gives 0, not the leading 45.
    EXPECT_EQ(ParseRevision("45x"), 0);
}

class PatchDownloadTest : public EngineTest
{
protected:
    PatchDownloadTest()
    {
        // Makes a handler that fits events with different payloads, since the inner lambda takes
        // whatever arguments come and ignores them. The name is captured by value because the
        // handler runs long after this call. The lock guards writes to the list; the tests read it
        // once a download has ended.
        const auto note = [this](std::string name) {
            return [this, name](const auto&...) {
                const std::lock_guard lock(mutex);
                heard.push_back(name);
            };
        };
        downloader->AssetBundleDownloadStarted.Subscribe(note("bundle started"));
        downloader->AssetBundleDownloadCompleted.Subscribe(note("bundle completed"));
        downloader->AssetBundleDownloadCompletedNoPatchAvailable.Subscribe(note("bundle missing"));
        // A failure leaves two traces: its name in the order of events, and its record for the
        // checks of status and reason.
        downloader->AssetBundleDownloadFailed.Subscribe([this](const DownloadFailed& failed) {
            const std::lock_guard lock(mutex);
            heard.push_back("bundle failed");
            failures.push_back(failed);
        });
        downloader->HashDownloadStarted.Subscribe(note("hash started"));
        downloader->HashDownloadCompleted.Subscribe(note("hash completed"));
        downloader->HashDownloadCompletedNoPatchAvailable.Subscribe(note("hash missing"));
        downloader->HashDownloadFailed.Subscribe([this](const DownloadFailed& failed) {
            const std::lock_guard lock(mutex);
            heard.push_back("hash failed");
            failures.push_back(failed);
        });
    }

    // The routine hands back its answer through the result object, so the value is read after the
    // routine has run to its end.
    DownloadHashResult Hash()
    {
        const auto result = New<EnumeratorResult<DownloadHashResult>>();
        RunToEnd(downloader->DownloadHash(result));
        return result->value;
    }

    DownloadPatchResult Bundle()
    {
        const auto result = New<EnumeratorResult<DownloadPatchResult>>();
        RunToEnd(downloader->DownloadPatchBackground(result));
        return result->value;
    }

    StandInBackend backend;
    const DownloaderData data{runtime::SystemInfo(), {"fizzmere"}};
    const Ref<GoogleCloudStoragePatchDownloader> downloader = New<GoogleCloudStoragePatchDownloader>(data);
    std::mutex mutex;
    std::vector<std::string> heard;
    std::vector<DownloadFailed> failures;
};

TEST_F(PatchDownloadTest, TheHeadRequestGivesTheETagAsItCame)
{
    const std::string etag = backend.ServePatch(modulePatch);
    const DownloadHashResult result = Hash();
    EXPECT_EQ(result.resultType, ResultType::Success);
    EXPECT_EQ(result.value, etag);
    // The quotes belong to the ETag in HTTP. Checking them here makes sure that the comparison
    // above covers a value that has them.
    EXPECT_TRUE(etag.starts_with('"') && etag.ends_with('"'));
    EXPECT_THAT(heard, ElementsAre("hash started", "hash completed"));
    // The hash is learned from the headers alone, without fetching the bundle.
    EXPECT_THAT(backend.PatchRequests(), ElementsAre("HEAD"));
}

TEST_F(PatchDownloadTest, OnlyA404MeansThatThereIsNoPatch)
{
    // Nothing has been served yet, so both requests find no patch. This has an event of its own
    // and does not count as a failure.
    EXPECT_EQ(Hash().resultType, ResultType::NotFound);
    EXPECT_EQ(Bundle().result, ResultType::NotFound);
    EXPECT_THAT(heard, ElementsAre("hash started", "hash missing", "bundle started", "bundle missing"));

    struct Case
    {
        StandInBackend::PatchFault fault;
        int status;
        std::string reason;
    };
    backend.ServePatch(modulePatch);
    // A patch is now in place, so the error comes from the fault and not from a missing object. A
    // 403 must not be taken for a 404, which would read as "no patch".
    for (const Case& c : {Case{StandInBackend::PatchFault::Http403, 403, "Forbidden"},
                          Case{StandInBackend::PatchFault::Http500, 500, "Internal Server Error"}})
    {
        backend.FailPatchRequests(c.fault);
        // Without this the second turn would still hold the events and failures of the first.
        heard.clear();
        failures.clear();
        EXPECT_EQ(Hash().resultType, ResultType::Error);
        EXPECT_EQ(Bundle().result, ResultType::Error);
        EXPECT_THAT(heard, ElementsAre("hash started", "hash failed", "bundle started", "bundle failed"));
        // The two equal records come from the two downloads, first the hash and then the bundle;
        // both carry the HTTP status with its reason phrase.
        EXPECT_THAT(failures, ElementsAre(DownloadFailed{"android", data.Revision(), c.status, c.reason},
                                          DownloadFailed{"android", data.Revision(), c.status, c.reason}));
    }
}

TEST_F(PatchDownloadTest, TheBundleBecomesAPatchOnceItsSignatureHolds)
{
    const std::string etag = backend.ServePatch(modulePatch);
    const DownloadPatchResult result = Bundle();
    ASSERT_EQ(result.result, ResultType::Success);
    // The patch takes the ETag as its hash, the same value that the hash download returns, so the
    // two can be compared later.
    EXPECT_EQ(result.patch->hash, etag);
    EXPECT_EQ(result.patch->assetBundleName, StandInBackend::PatchObjectName());
    EXPECT_EQ(result.patch->applicationRevision, data.Revision());
    // Signing the same files again must give the same bytes for this comparison to hold.
    EXPECT_EQ(*result.patch->assetBundle, backend.SignPatch(modulePatch));
    EXPECT_THAT(heard, ElementsAre("bundle started", "bundle completed"));
}

TEST_F(PatchDownloadTest, ABundleThatFailsItsCheckIsNeverAPatch)
{
    std::string changed = backend.SignPatch(modulePatch);
    // The closing quote leads the search to the module's name in the JSON and past the file name
    // Fizzmere.json. Nine characters replace nine, with one "e" turned into "o", so the length and
    // the offsets in the archive stay as they were and a single byte differs.
    changed.replace(changed.find("Fizzmere\""), 9, "Fizzmore\"");
    struct Case
    {
        std::string name;
        std::string bundle;
        std::string key;
    };
    // The cases spoil one thing at a time. The second is properly signed, but for another object's
    // name, which shows that the signature covers the name as well as the content.
    for (const Case& c : {
             Case{"a changed byte", changed, backend.PatchPublicKey()},
             Case{"another object", backend.SignPatch(modulePatch, "0.0.1-android-production-1.assetbundle"),
                  backend.PatchPublicKey()},
             Case{"unsigned", ZipBundle(modulePatch), backend.PatchPublicKey()},
             Case{"no key", backend.SignPatch(modulePatch), ""},
             Case{"another key", backend.SignPatch(modulePatch), ToBase64(SecureRandomBytes(32))},
         })
    {
        backend.ServePatchBundle(c.bundle);
        Settings::Set("HOTFIX_PATCH_PUBLIC_KEY", c.key);
        heard.clear();
        failures.clear();
        EXPECT_EQ(Bundle().result, ResultType::Error) << c.name;
        // "Completed" tells that the transfer ended, not that there is a patch: the check comes
        // after it and can still end in a failure.
        EXPECT_THAT(heard, ElementsAre("bundle started", "bundle completed", "bundle failed")) << c.name;
        ASSERT_EQ(failures.size(), 1u) << c.name;
        // The request itself went well, so -1 stands in the record in place of an HTTP status.
        EXPECT_EQ(failures[0].statusCode, -1) << c.name;
        EXPECT_THAT(failures[0].reason, HasSubstr("authenticity check")) << c.name;
    }
}

TEST_F(PatchDownloadTest, TheBlockingDownloadWaitsNoLongerThanItsTimeOut)
{
    backend.ServePatch(modulePatch);
    // A normal download through the blocking call comes first, so that the error below can be put
    // down to the hang.
    EXPECT_EQ(downloader->DownloadPatchSynchronous().result, ResultType::Success);

    backend.FailPatchRequests(StandInBackend::PatchFault::Hang);
    heard.clear();
    // The steady clock is not moved by changes of the system time, which would upset the measured
    // wait.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(downloader->DownloadPatchSynchronous().result, ResultType::Error);
    const auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the call waited instead of failing at once, the upper one that it
    // gave up. A wait of 5000 ms passes; 4800 or 5600 ms would not.
    EXPECT_GE(waited, std::chrono::milliseconds(4900));
    EXPECT_LT(waited, std::chrono::milliseconds(5500));
}

} // namespace
} // namespace fizzmere::crash::recovery
