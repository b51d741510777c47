/*
 * Checks how a downloaded patch is kept, applied and taken back. The repository tests compare the
 * raw text in the key-value store as well as what a second repository reads from it, so they pin
 * the saved format. The applier tests collect its events in order and give it a runtime that notes
 * each load and unload before passing it on, and that can refuse one module. A hot-patch point
 * bound to the same runtime shows whether a patch is in force. The last test covers the text and
 * equality of the event records.
 */
#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "crash/recovery/PatchApplier.h"
#include "crash/recovery/PatchRepository.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/Bundles.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingLog.h"

namespace fizzmere::crash::recovery {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Lets the tests look at the stored text, or plant their own, behind the repository's back.
const std::string key(PatchRepository::PERSISTENCE_KEY);

// The hash is an ETag with its quotes. The bundle has a zero byte in the middle, so its length of
// 9 is given; without it the string would end after "zip". These bytes are no archive, which the
// test of a broken bundle relies on.
Patch SamplePatch(std::string hash = "\"e1\"")
{
    return {.hash = std::move(hash),
            .applicationRevision = 456,
            .assetBundle = std::make_shared<const std::string>(std::string("zip\0bytes", 9)),
            .assetBundleName = "1.2.3-android-production-456.assetbundle"};
}

class PatchRepositoryTest : public EngineTest
{
protected:
    PatchRepositoryTest()
    {
        // The handler's parameter hides the field of the same name, so the field has to be reached
        // through this.
        repository->OnPatchSaved.Subscribe([this](const PatchSaved& saved) { this->saved.push_back(saved); });
        repository->OnPatchDeleted.Subscribe([this](const PatchDeleted& deleted) { this->deleted.push_back(deleted); });
    }

    Ref<PatchRepository> repository = New<PatchRepository>();
    std::vector<PatchSaved> saved;
    std::vector<PatchDeleted> deleted;
};

TEST_F(PatchRepositoryTest, KeepsThePatchUnsignedUnderThePlainKeyForTheNextStart)
{
    EXPECT_FALSE(repository->HasPatch());
    repository->SetPatch(SamplePatch());

    // The exact text is compared, so a change in the order or names of the fields fails here.
    // Base64 carries the zero byte through JSON: the 9 bytes become the 12 characters
    // emlwAGJ5dGVz.
    EXPECT_EQ(KeyValueStore::GetString(key),
              R"({"hash":"\"e1\"","applicationRevision":456,"assetBundle":"emlwAGJ5dGVz",)"
              R"("assetBundleName":"1.2.3-android-production-456.assetbundle"})");
    EXPECT_THAT(saved, ElementsAre(PatchSaved{"\"e1\"", "1.2.3-android-production-456.assetbundle"}));

    // A second repository has nothing in memory and must read the store, as after a restart.
    const Patch read = New<PatchRepository>()->GetPatch();
    EXPECT_EQ(read.hash, "\"e1\"");
    EXPECT_EQ(read.applicationRevision, 456);
    EXPECT_EQ(*read.assetBundle, std::string("zip\0bytes", 9));
    EXPECT_EQ(read.assetBundleName, "1.2.3-android-production-456.assetbundle");
}

TEST_F(PatchRepositoryTest, AnEqualETagIsNotStoredAgain)
{
    repository->SetPatch(SamplePatch());
    saved.clear();
    // Replaces the stored record with a marker. If the next SetPatch wrote anything, the marker
    // would be gone.
    KeyValueStore::SetString(key, "untouched");

    // The hash is equal and the name differs, which shows that the hash alone decides: the new
    // name is dropped.
    Patch other = SamplePatch();
    other.assetBundleName = "another.assetbundle";
    repository->SetPatch(other);

    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(KeyValueStore::GetString(key), "untouched");
    // The old name comes back although the store now holds the marker, so the repository answers
    // from memory.
    EXPECT_EQ(repository->GetPatch().assetBundleName, "1.2.3-android-production-456.assetbundle");
}

TEST_F(PatchRepositoryTest, DeletingReportsTheRecordEvenWhenItWasEmpty)
{
    repository->SetPatch(SamplePatch());
    repository->Delete();
    // The second call finds an empty record and still raises its event, with neither a hash nor a
    // name in it.
    repository->Delete();

    EXPECT_THAT(deleted, ElementsAre(PatchDeleted{"\"e1\"", "1.2.3-android-production-456.assetbundle"},
                                     PatchDeleted{std::nullopt, std::nullopt}));
    // Deleting writes an empty record and leaves the key in place, so a null hash has to read as
    // no patch.
    EXPECT_EQ(KeyValueStore::GetString(key),
              R"({"hash":null,"applicationRevision":0,"assetBundle":null,"assetBundleName":null})");
    EXPECT_FALSE(repository->HasPatch());
}

TEST_F(PatchRepositoryTest, WhatIsNoRecordReadsAsNoPatch)
{
    // An object without a hash, null, broken JSON, an array and a field of the wrong type must be
    // read without an exception, as a bad record would otherwise stop the start of the game.
    for (const std::string_view stored : {"{}", "null", "not json", "[1]", R"({"applicationRevision":"x"})"})
    {
        KeyValueStore::SetString(key, std::string(stored));
        // A new repository for each text, because one that has already read the store could answer
        // from memory.
        EXPECT_FALSE(New<PatchRepository>()->HasPatch()) << stored;
    }
    // Having a hash is what makes a record a patch. The unknown field is ignored.
    KeyValueStore::SetString(key, R"({"hash":"","extra":1})");
    EXPECT_TRUE(New<PatchRepository>()->HasPatch()) << "an empty ETag is a patch";
}

/// Delegates to a runtime of its own, and remembers what it was asked to do.
class RecordingRuntime : public platform::HotPatchRuntime
{
public:
    RecordingRuntime() : HotPatchRuntime(TypeRegistry::Global()) {}

    void Load(std::string_view patch, LoadOptions options) override
    {
        // Noted before the call is passed on, so a load that throws is counted too. The test of
        // the failing patch needs this for its count of two.
        loads.emplace_back(patch);
        EXPECT_TRUE(options.checkNew);
        HotPatchRuntime::Load(patch, options);
    }

    void Unload(std::string_view module) override
    {
        // Noted before the refusal, so the module that fails is the last one in the list.
        unloads.emplace_back(module);
        if (module == failingModule)
            throw Error("The module is busy");
        HotPatchRuntime::Unload(module);
    }

    std::vector<std::string> loads;
    std::vector<std::string> unloads;
    std::string failingModule;
};

class PatchApplierTest : public EngineTest
{
protected:
    PatchApplierTest()
    {
        applier->PatchSuccess.Subscribe([this](const PatchSuccess&) { heard.push_back("success"); });
        applier->PatchFailed.Subscribe([this](const PatchFailed& failed) {
            heard.push_back("failed: " + ErrorMessage(failed.exception));
            // BundleOf keeps the hash of SamplePatch, so this holds for each bundle these tests
            // apply.
            EXPECT_EQ(failed.patchId, "\"e1\"");
        });
        applier->PatchRollbackSuccess.Subscribe([this] { heard.push_back("rolled back"); });
        applier->PatchRollbackFailed.Subscribe(
            [this](const PatchRollbackFailed& failed) { heard.push_back("rollback failed: " + failed.assembly); });
    }

    // Swaps in a real archive of the given files and leaves the other fields of the sample as they
    // are.
    static Patch BundleOf(const std::map<std::string, std::string>& files)
    {
        Patch patch = SamplePatch();
        patch.assetBundle = std::make_shared<const std::string>(ZipBundle(files));
        return patch;
    }

    // The applier and the point share this runtime, so it is built first, and what the applier
    // loads shows in the point.
    const Ref<RecordingRuntime> runtime = New<RecordingRuntime>();
    const Ref<PatchApplier> applier = New<PatchApplier>(foundation::AssembliesScanner(), runtime);
    // Reads as 0, the value given here, while no patch sets it.
    const platform::HotfixPoint<std::int64_t> moves{"Fizzmere", "LevelStart.ExtraMoves", 0, runtime};
    std::vector<std::string> heard;
};

TEST_F(PatchApplierTest, AppliesEveryModulePatchOfTheBundle)
{
    const auto log = New<RecordingLog>();
    // The archive has two entries, but the log counts one patch: the .manifest entry is passed
    // over and does no harm.
    applier->ApplyPatch(
        BundleOf({{"Fizzmere.json", R"({"module": "Fizzmere", "points": {"LevelStart.ExtraMoves": 4}})"},
                  {"notes.manifest", "not a text asset"}}));

    EXPECT_THAT(heard, ElementsAre("success"));
    EXPECT_EQ(moves.Get(), 4);
    EXPECT_THAT(log->text,
                HasSubstr("Loaded 1 assembly patches\nApplying patch for Fizzmere\nPatch applied for Fizzmere\n"
                          "All patches applied, unloading asset bundle\n"));

    // The point keeps its patched value until the rollback, which clears every runtime module.
    applier->RollbackPatch();
    EXPECT_EQ(moves.Get(), 0);
    EXPECT_THAT(heard, ElementsAre("success", "rolled back"));
    // One unload for each runtime module that the scanner finds, though the bundle patched a
    // single one.
    EXPECT_EQ(runtime->unloads.size(),
              foundation::AssembliesScanner().GetAssemblies(foundation::AssemblyFilter::Runtime).size());
}

TEST_F(PatchApplierTest, ABundleWithoutPatchesSucceeds)
{
    const auto log = New<RecordingLog>();
    applier->ApplyPatch(BundleOf({{"readme.manifest", "-"}}));
    // Having nothing to apply counts as success, and no rollback follows.
    EXPECT_THAT(heard, ElementsAre("success"));
    EXPECT_THAT(log->text, HasSubstr("Loaded 0 assembly patches"));
}

TEST_F(PatchApplierTest, StopsAtTheFirstFailingPatchAndRollsEverythingBack)
{
    const auto log = New<RecordingLog>();
    // The first patch is good and sets the point to 4, the second names an undeclared point, and
    // the third would load if it were reached.
    applier->ApplyPatch(BundleOf({
        {"a.json", R"({"module": "Fizzmere", "points": {"LevelStart.ExtraMoves": 4}})"},
        {"b.json", R"({"module": "Fizzmere", "points": {"Board.Undeclared": 1}})"},
        {"c.json", R"({"module": "Fizzmere", "points": {}})"},
    }));

    // The two loads are the good patch and the one that failed.
    EXPECT_EQ(runtime->loads.size(), 2u) << "the third patch is never tried";
    EXPECT_EQ(heard.size(), 2u);
    // The failure is reported before the rollback starts, so a listener learns the cause first.
    EXPECT_THAT(heard.at(0), HasSubstr("failed: The patch sets Fizzmere.Board.Undeclared, which no method declares"));
    EXPECT_EQ(heard.at(1), "rolled back");
    // Back from 4 to 0: the rollback undoes the patch that had loaded before the failure.
    EXPECT_EQ(moves.Get(), 0);
    // The log names a patch by its file name without the extension, so b.json appears as b.
    EXPECT_THAT(log->text, HasSubstr("Failed to apply patch for b:\n"));
}

TEST_F(PatchApplierTest, ABrokenBundleFailsWithoutARollback)
{
    // Two ways to have no usable bundle, first bytes that are no archive and then a null pointer,
    // end in the same message.
    Patch patch = SamplePatch();
    applier->ApplyPatch(patch);
    patch.assetBundle = nullptr;
    applier->ApplyPatch(patch);
    EXPECT_THAT(heard, ElementsAre("failed: The patch's asset bundle failed to load",
                                   "failed: The patch's asset bundle failed to load"));
    // The failure comes before a module is loaded, so there is nothing to take back.
    EXPECT_TRUE(runtime->unloads.empty());
}

TEST_F(PatchApplierTest, ARollbackStopsAtTheFirstModuleThatCannotBeUnloaded)
{
    const auto modules = foundation::AssembliesScanner().GetAssemblies(foundation::AssemblyFilter::Runtime);
    // With the second module failing, a third is needed to show that the rollback does not go on.
    ASSERT_GE(modules.size(), 3u);
    runtime->failingModule = modules.at(1)->Name();

    applier->RollbackPatch();

    EXPECT_THAT(heard, ElementsAre("rollback failed: " + runtime->failingModule));
    // Modules are unloaded in the scanner's order, and the failing one is tried but nothing after
    // it.
    EXPECT_THAT(runtime->unloads, ElementsAre(modules.at(0)->Name(), modules.at(1)->Name()));
}

TEST(CrashRecoveryRecords, ReadAsTheirFieldsAndCompareByValue)
{
    EXPECT_EQ(RecordText(DownloadFailed{"android", 456, 404, "Not Found"}),
              "DownloadFailed { Platform = android, Revision = 456, StatusCode = 404, Reason = Not Found }");
    // A missing optional prints as nothing, which leaves two spaces before the closing brace.
    EXPECT_EQ(RecordText(PatchSaved{"\"e1\"", std::nullopt}), "PatchSaved { PatchId = \"e1\", PatchName =  }");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((DownloadStarted{"android", 1}), (DownloadStarted{"android", 1}));
    EXPECT_NE((DownloadStarted{"android", 1}), (DownloadStarted{"android", 2}));

    const auto error = std::make_exception_ptr(Error("Broken"));
    EXPECT_THAT(RecordText(PatchRollbackFailed{"Fizzmere", error}),
                HasSubstr("PatchRollbackFailed { Assembly = Fizzmere, Exception = Exception: Broken\n  at "));
    EXPECT_EQ(ErrorMessage(error), "Broken");
    // The stack leads to this file, where the error is constructed.
    EXPECT_THAT(ErrorStack(error), HasSubstr("PatchStoreTest.cpp"));
}

} // namespace
} // namespace fizzmere::crash::recovery
