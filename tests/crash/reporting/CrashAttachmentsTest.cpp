/*
 * Follows crash attachments from the providers that supply them to the server that receives them.
 * The generator joins the providers' data into one JSON text, the service stores it and sets
 * session properties, and an upload pass posts the stored files and deletes those that were
 * accepted. The fixture wires these parts to one storage, whose folder the tests also read and
 * fill directly. Uploads need engine frames to proceed, so the tests step until a condition holds,
 * then a few frames more to catch a late request. A loopback server takes the uploads.
 */
#include "crash/reporting/CrashAttachments.h"

#include "core/Error.h"
#include "core/crypto/Bytes.h"
#include "core/crypto/Guid.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "crash/reporting/CrashAttachmentsService.h"
#include "crash/reporting/CrashAttachmentsStorage.h"
#include "crash/reporting/CrashAttachmentsUploading.h"
#include "crash/reporting/EmbraceWrapper.h"
#include "crash/reporting/NativeBridge.h"
#include "engine/EngineLog.h"
#include "engine/settings/Settings.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "engine/storage/KeyValueStore.h"
#include "foundation/fibers/Fiber.h"
#include "platform/crash_sdk/CrashSdk.h"
#include "runtime/install/InstallId.h"
#include "runtime/prefs/EncryptedString.h"
#include "runtime/system_info/SystemInfo.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RecordingLog.h"

namespace fizzmere::crash::reporting {
namespace {

using platform::CrashSdk;

// Asks a function for its data at each call, so a test can have the provider throw as well as
// return a text.
class NamedProvider : public ICrashAttachmentDataProvider
{
public:
    NamedProvider(std::string name, std::function<std::string()> data) : name(std::move(name)), data(std::move(data)) {}

    std::string GetName() override { return name; }
    std::string GetData() override { return data(); }

private:
    std::string name;
    std::function<std::string()> data;
};

Ref<NamedProvider> Provider(std::string name, std::string data)
{
    return New<NamedProvider>(std::move(name), [data] { return data; });
}

// Gives a fixed id, so the context in the upload's body can be compared exactly. The calls that
// would change it do nothing.
class InstallIdOf : public runtime::IInstallId
{
public:
    std::optional<std::string> Get() const override { return "install-7"; }
    void Set(std::string) override {}
    bool IsSet() const override { return true; }
    void Delete() override {}
};

class CrashAttachments : public EngineTest
{
protected:
    CrashAttachments()
    {
        CrashSdk::Instance().Start(true);
        // The storage member already holds this factory. It is initialized here, before a test
        // body stores or reads a file.
        factory->Initialize();
    }

    // With the default uploader the stored files stay where they are, so a test can look at them
    // after the service has run. The registry is shared, so providers registered before
    // ProcessAndUploadAttachments runs are included.
    Ref<CrashAttachmentsService>
    Service(Ref<ICrashAttachmentsUploading> uploading = New<CrashAttachmentsUploadingNullImplementation>())
    {
        return New<CrashAttachmentsService>(New<CrashAttachmentsGenerator>(registry), storage,
                                            New<CrashAttachmentUrlFactory>("fizzmere"), New<EmbraceWrapper>(),
                                            std::move(uploading), New<CustomSessionPropertyValidator>());
    }

    // Each call makes an uploader with a fiber of its own over the shared storage, so a second one
    // stands for a later pass that knows just what is on disk. A test of two calls on the same
    // uploader must keep the returned reference.
    Ref<CrashAttachmentsUploading> Uploading(const LoopbackServer& server)
    {
        // The last value is the signing key; the signature test repeats it to compute what it
        // expects.
        const EmbraceInitializationData data{"fizzmere", server.Url("/crash-attachments"),
                                             "b83e5f20-71c6-4d9b-8e42-0a95c6d7f318"};
        auto commands = New<HttpClientUploaderCommandFactory>(
            data, New<ContextDataFactory>(New<runtime::SystemInfo>(), New<InstallIdOf>()));
        return New<CrashAttachmentsUploading>(storage, New<Fiber>(), commands, New<CrashAttachmentValidation>());
    }

    // Lists the folder itself and not the storage, so files that the storage would not take for
    // attachments show up too.
    static std::vector<std::string> StoredNames()
    {
        std::vector<std::string> names;
        for (const auto& file : Files::List(Folders::Persistent() / "CrashAttachments"))
            names.push_back(file.filename().string());
        return names;
    }

    const Ref<CrashAttachmentDataProviderRegistry> registry = New<CrashAttachmentDataProviderRegistry>();
    const Ref<LocalStorageObjectFactory> factory = New<LocalStorageObjectFactory>();
    const Ref<CrashAttachmentsStorage> storage = New<CrashAttachmentsStorage>(factory);
};

TEST_F(CrashAttachments, AProviderNameIsRegisteredOnce)
{
    registry->Register(Provider("PlayerPrefs", "{}"));
    try
    {
        registry->Register(Provider("PlayerPrefs", "{}"));
        FAIL();
    }
    catch (const Error& error)
    {
        EXPECT_EQ(error.Kind(), ErrorKind::Argument);
        EXPECT_STREQ(error.what(), "Attachment with name PlayerPrefs is already registered");
    }
    // Names are compared with their case, so this one is new. The refused provider was not added,
    // which leaves two.
    registry->Register(Provider("playerprefs", "{}"));
    EXPECT_EQ(registry->GetAll().size(), 2u);
}

TEST_F(CrashAttachments, AFailingProviderGivesItsErrorInPlaceOfItsData)
{
    registry->Register(Provider("A", "1"));
    // The lambda does nothing but throw, so its return type has to be written out: it would
    // otherwise be deduced as void.
    registry->Register(New<NamedProvider>("B", []() -> std::string { throw Error("no disk"); }));
    CrashAttachmentsGenerator generator(registry);

    // The failure stays with its provider: A keeps its data, and B's place holds the text of the
    // error.
    const auto parts = generator.SerializeAttachmentsInParts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0], (std::pair<std::string, std::string>{"A", "1"}));
    EXPECT_EQ(parts[1].first, "B");
    EXPECT_THAT(parts[1].second, testing::HasSubstr("no disk"));

    // The joined text handles the failure the same way and is still valid JSON.
    const auto set = ParseJsonMap(generator.SerializeAttachments());
    ASSERT_TRUE(set);
    EXPECT_EQ(set->GetString("A"), "1");
    EXPECT_THAT(set->GetString("B"), testing::HasSubstr("no disk"));
}

/// Holds what it is given, without the registry's check of the names.
class ListOfProviders : public ICrashAttachmentDataProviderRegistry
{
public:
    // Takes a provider without asking its name, so one whose name throws can get as far as the
    // generator.
    void Register(Ref<ICrashAttachmentDataProvider> provider) override { providers.push_back(std::move(provider)); }
    std::vector<Ref<ICrashAttachmentDataProvider>> GetAll() override { return providers; }

    std::vector<Ref<ICrashAttachmentDataProvider>> providers;
};

class Nameless : public ICrashAttachmentDataProvider
{
public:
    std::string GetName() override { throw Error("no name"); }
    std::string GetData() override { return "data"; }
};

TEST_F(CrashAttachments, AProviderWithoutANameIsABrokenAttachmentOrSpoilsTheWholeSet)
{
    const auto providers = New<ListOfProviders>();
    providers->Register(Provider("A", "1"));
    providers->Register(New<Nameless>());
    CrashAttachmentsGenerator generator(providers);

    const auto parts = generator.SerializeAttachmentsInParts();
    ASSERT_EQ(parts.size(), 2u);
    // Without a name the part gets a fixed one, and the error becomes its data.
    EXPECT_EQ(parts[1].first, "brokenAttachment");
    EXPECT_THAT(parts[1].second, testing::HasSubstr("no name"));
    EXPECT_THAT(generator.SerializeAttachments(), testing::StartsWith("Failed to serialize attachments: "));
}

TEST_F(CrashAttachments, OnlyShortDataBecomesASessionPropertyButAllGoesInTheFile)
{
    Settings::Set("LIVEOPS_FILE_HOST", "https://files.example/");
    // The two lengths lie on either side of the limit: 255 characters still become a session
    // property, 256 do not.
    registry->Register(Provider("Short", std::string(255, 's')));
    registry->Register(Provider("Long", std::string(256, 'l')));
    Service()->ProcessAndUploadAttachments();

    const auto properties = CrashSdk::Instance().SessionProperties();
    EXPECT_TRUE(properties.contains("Short"));
    EXPECT_FALSE(properties.contains("Long"));

    const auto attachments = storage->GetAll();
    ASSERT_EQ(attachments.size(), 1u);
    // The address is built from the host without its final slash, the game, and the id of the
    // stored file, so the session leads to exactly this attachment.
    EXPECT_EQ(properties.at("CRASH_ATTACHMENT_URL"),
              "https://files.example/fizzmere/crash-attachments/production/" + attachments[0].Id + ".json");
    // The stored record holds the set as JSON text inside a string, so it takes a parse of its
    // own.
    const auto set = ParseJsonMap(attachments[0].Data.Data);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->GetString("Long"), std::string(256, 'l'));
}

TEST_F(CrashAttachments, AStepThatFailsLeavesABreadcrumbAndTheNextStepStillRuns)
{
    // Without a file host the address is no address, but the file is still kept.
    Settings::Set("LIVEOPS_FILE_HOST", "");
    registry->Register(Provider("A", "1"));
    Service()->ProcessAndUploadAttachments();

    // The file is kept although no address could be made for it, so a later upload can still send
    // it.
    EXPECT_EQ(storage->GetAll().size(), 1u);
    EXPECT_FALSE(CrashSdk::Instance().SessionProperties().contains("CRASH_ATTACHMENT_URL"));
    // Exactly one breadcrumb, named after the step that failed, so the steps after it ran without
    // a failure.
    EXPECT_THAT(
        CrashSdk::Instance().Breadcrumbs(),
        testing::ElementsAre(testing::StartsWith("CrashAttachmentsService/CreateAndStoreCrashAttachment failed: ")));
}

TEST_F(CrashAttachments, TheShutdownProviderTellsWhetherTheEngineIsQuitting)
{
    auto provider = New<IsShuttingDownAttachmentDataProvider>(New<ApplicationShutdown>());
    EXPECT_EQ(provider->GetName(), "IsShuttingDown");
    // The provider asks for the state at each call: the same object says "False" here and "True"
    // after the shutdown.
    EXPECT_EQ(provider->GetData(), "False");
    Engine::Shutdown();
    EXPECT_EQ(provider->GetData(), "True");
}

TEST_F(CrashAttachments, TheUploadIsSignedOverTheGameAndTheFileNameAndDeletesWhatIsAccepted)
{
    LoopbackServer server;
    // One answer for each of the two passes: the first upload is refused, the second accepted.
    std::vector<int> statuses{500, 204};
    server.Route("/crash-attachments", [&](const LoopbackServer::Request&) {
        const int status = statuses.front();
        statuses.erase(statuses.begin());
        return LoopbackServer::Reply{status};
    });
    // The test picks the id, because the file name goes into the signature and must be known.
    const Guid id = Guid::NewGuid();
    storage->Store(R"({"IsShuttingDown":"False"})", id);

    Uploading(server)->UploadAttachments();
    ASSERT_TRUE(StepUntil([&] { return server.Requests().size() == 1; }));
    // The wait above ends when the request reaches the server, possibly before the uploader has
    // dealt with the answer. These frames give it time to delete the file if it were going to.
    Step(3);
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{id.ToString() + ".json"})) << "a refused file stays";

    // A new uploader finds the refused file on disk and sends it again.
    Uploading(server)->UploadAttachments();
    ASSERT_TRUE(StepUntil([&] { return StoredNames().empty(); }));

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string fileName = id.ToString() + ".json";
    // The signed text is the game, an underscore and the file name; the body is not part of it.
    // The 32 bytes of HMAC-SHA256 become 64 lowercase hex digits.
    const std::string signature = ToHex(HmacSha256("b83e5f20-71c6-4d9b-8e42-0a95c6d7f318", "fizzmere_" + fileName));
    EXPECT_THAT(signature, testing::MatchesRegex("[0-9a-f]{64}"));
    // Both attempts carry the same signature, since neither the time nor a counter goes into it.
    for (const auto& request : requests)
    {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.headers.Find("x-velmora-crash-signature"), signature);
        EXPECT_THAT(request.headers.Find("Content-Type").value_or(""), testing::StartsWith("application/json"));
    }
    const auto body = ParseJsonMap(requests[1].body);
    ASSERT_TRUE(body);
    // The order of the keys is compared along with their names.
    EXPECT_EQ(body->Keys(), (std::vector<std::string>{"game", "fileName", "content", "context"}));
    EXPECT_EQ(body->GetString("game"), "fizzmere");
    EXPECT_EQ(body->GetString("fileName"), fileName);
    // The content is the text given to Store, sent as a string, without the record that wraps it
    // on disk.
    EXPECT_EQ(body->GetString("content"), R"({"IsShuttingDown":"False"})");
    const auto context = body->GetMap("context");
    ASSERT_TRUE(context);
    EXPECT_EQ(context->Keys(), (std::vector<std::string>{"packageName", "versionCode", "versionName", "deviceUid",
                                                         "deviceType", "installId"}));
    // The version code travels as a JSON integer, not as text.
    EXPECT_TRUE(AsJsonInteger(context->Get("versionCode")));
    EXPECT_EQ(context->GetString("installId"), "install-7");
}

TEST_F(CrashAttachments, TheUploadSkipsWhatItCannotReadAndDeletesWhatHoldsNothing)
{
    LoopbackServer server;
    server.Route("/crash-attachments", [](const LoopbackServer::Request&) { return LoopbackServer::Reply{204}; });
    const auto folder = Folders::Persistent() / "CrashAttachments";
    // Neither this file nor the next gives an attachment id: one has another extension, the other
    // has nothing before ".json". Both are left alone.
    Files::Write(folder / "notes.txt", "not an attachment");
    Files::Write(folder / ".json", R"({"Data":"no id"})");
    // Reading this at its start fails, whoever reads it.
    std::filesystem::create_symlink("/proc/self/mem", folder / "unreadable.json");
    // This file and the garbled one hold no data to send, so they are deleted without a request.
    // The garbled one counts as empty because an unparsable record reads that way.
    Files::Write(folder / "empty.json", R"({"Data":""})");
    Files::Write(folder / "garbled.json", "{{{");
    storage->Store("{}", Guid::NewGuid());

    const auto log = New<RecordingLog>();
    Uploading(server)->UploadAttachments();
    // Of the six files, two are deleted as empty and one after its upload, which leaves three.
    ASSERT_TRUE(StepUntil([&] { return StoredNames().size() == 3; }));
    Step(3);

    EXPECT_THAT(StoredNames(), testing::UnorderedElementsAre("notes.txt", ".json", "unreadable.json"));
    // The one request belongs to the attachment that was stored properly.
    EXPECT_EQ(server.Requests().size(), 1u);
    // The file that can't be read is named in the log and doesn't stop the pass.
    EXPECT_THAT(log->text, testing::HasSubstr("unreadable.json cannot be read"));
}

TEST_F(CrashAttachments, ADamagedFileReadsAsEmptyAndTheLogNamesIt)
{
    Files::Write(Folders::Persistent() / "CrashAttachments" / "garbled.json", "{{{");
    std::vector<std::string> warnings;
    // Gathers warnings alone, so that other log entries can't upset the exact comparison below.
    const auto token = EngineLog::Logged().Subscribe([&](const EngineLogEntry& entry) {
        if (entry.kind == EngineLogKind::Warning)
            warnings.push_back(entry.message);
    });
    const auto attachments = storage->GetAll();
    // The handler refers to the local list, so it has to go before the list does.
    EngineLog::Logged().Unsubscribe(token);

    // The damaged file is still listed, with the id from its name and empty data. This is how the
    // upload comes to delete it.
    ASSERT_EQ(attachments.size(), 1u);
    EXPECT_EQ(attachments[0].Id, "garbled");
    EXPECT_EQ(attachments[0].Data.Data, "");
    EXPECT_THAT(warnings, testing::ElementsAre(
                              testing::HasSubstr("The saved record CrashAttachments/garbled.json cannot be read")));
}

TEST_F(CrashAttachments, AnUploadPassRunsOneAtATime)
{
    LoopbackServer server;
    server.Route("/crash-attachments", [](const LoopbackServer::Request&) { return LoopbackServer::Reply{204}; });
    storage->Store("{}", Guid::NewGuid());
    const auto uploading = Uploading(server);
    uploading->UploadAttachments();
    // Comes while the first pass is under way and must add nothing; a second pass would post the
    // same file again.
    uploading->UploadAttachments();
    ASSERT_TRUE(StepUntil([&] { return StoredNames().empty(); }));
    // Time for a second request to arrive, if there were one.
    Step(3);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(CrashAttachments, ThePreferencesTravelWithoutTheirSecrets)
{
    // Two harmless values and two secrets, one saved through the encrypted string and one inside
    // plain JSON. They have to be recognized in different ways.
    KeyValueStore::SetString("plain", "coins=3");
    KeyValueStore::SetInt("count", 7);
    runtime::EncryptedString(New<runtime::PlayerPrefsSignedString>("Auth", "Token")).Save("s3cr3t-value");
    KeyValueStore::SetString("session", R"({"accessToken":"abc"})");

    const std::string text = PlayerPrefsAttachmentDataProvider(NativeBridgeFactory::CreateNativeBridge()).GetData();
    const auto preferences = ParseJsonMap(text);
    ASSERT_TRUE(preferences) << text;
    EXPECT_EQ(preferences->GetString("plain"), "coins=3");
    // An integer preference stays a number in the JSON.
    EXPECT_EQ(preferences->GetInt("count"), 7);
    // Searches the whole text rather than one value, so a secret would be found under whatever key
    // it turned up.
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("s3cr3t")));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("abc")));
    // The key stays and its value is replaced by a note, so a reader of the report can tell that
    // something was held back.
    EXPECT_THAT(preferences->GetString("session"), testing::StartsWith("withheld ("));
}

TEST_F(CrashAttachments, WithoutThePluginThePreferencesAreEmpty)
{
    const auto log = New<RecordingLog>();
    // Without a native bridge the result is still valid JSON, an empty object, and the reason goes
    // to the log.
    EXPECT_EQ(PlayerPrefsAttachmentDataProvider(New<NativeBridgeNull>()).GetData(), "{}");
    EXPECT_THAT(log->text, testing::HasSubstr("NotSupported"));
}

} // namespace
} // namespace fizzmere::crash::reporting
