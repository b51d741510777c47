// The readers of what the live services send: the backend's answers, the store, links, pushes, tokens and hot-fix
// bundles, and what the game keeps of the live features.
#include "cloud/records/AbTestRecords.h"
#include "cloud/records/FeatureRecords.h"
#include "cloud/records/LeaderboardRecords.h"
#include "cloud/records/UserSettingsRecords.h"
#include "cloud/request/CloudResponse.h"
#include "core/Error.h"
#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonText.h"
#include "core/text/Unicode.h"
#include "core/types/TypeRegistry.h"
#include "crash/reporting/CrashAttachmentsStorage.h"
#include "device/push/OneSignalAuthorizationService.h"
#include "device/push/OneSignalManager.h"
#include "device/push/PushAnalytics.h"
#include "engine/storage/Files.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "liveops/ab_tests/ChangeUtility.h"
#include "liveops/ab_tests/CloudMetaDataListener.h"
#include "liveops/ab_tests/LevelRushRewardsTest.h"
#include "liveops/deep_links/DeepLinksController.h"
#include "liveops/engagement_rewards/EngagementRewards.h"
#include "liveops/features/FeatureAvailabilityModel.h"
#include "liveops/features/FeatureData.h"
#include "liveops/features/PersistedFeaturesMetaDataCache.h"
#include "platform/deep_links/DeepLinkingPlugin.h"
#include "platform/hot_patch/PatchSignature.h"
#include "platform/oauth/IdTokenCheck.h"
#include "platform/push/PushService.h"
#include "purchases/store/TransactionData.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "tests/fuzz/Readers.h"
#include "tests/support/RecordingAnalytics.h"
#include "user_support/core/PushNotifications.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <zip.h>

#include <memory>

namespace fizzmere::fuzz {

namespace {

/// The types of a registered base, as a handler or a listener would name one of them.
std::vector<const Type*> TypesDerivedFrom(const Type& base)
{
    std::vector<const Type*> found;
    for (const TypeModule& module : TypeRegistry::Global().Modules())
        for (const Type* type : module.Types())
            if (type->IsObject() && type->IsAssignableTo(base))
                found.push_back(type);
    return found;
}

using Key = std::shared_ptr<EVP_PKEY>;

Key NewKey(int kind, int bits = 0)
{
    const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new_id(kind, nullptr),
                                                                              EVP_PKEY_CTX_free);
    EVP_PKEY* key = nullptr;
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 ||
        (bits && EVP_PKEY_CTX_set_rsa_keygen_bits(context.get(), bits) != 1) ||
        EVP_PKEY_keygen(context.get(), &key) != 1)
        throw std::runtime_error("no key could be made");
    return {key, EVP_PKEY_free};
}

/// The signature of the message; RSA keys sign its SHA-256, Ed25519 keys the message itself.
std::string SignedBy(const Key& key, std::string_view message, const EVP_MD* digest)
{
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::size_t length = 0;
    if (!context || EVP_DigestSignInit(context.get(), nullptr, digest, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &length, detail::Raw(message), message.size()) != 1)
        throw std::runtime_error("the message could not be signed");
    std::string signature(length, '\0');
    if (EVP_DigestSign(context.get(), detail::RawBuffer(signature), &length, detail::Raw(message), message.size()) != 1)
        throw std::runtime_error("the message could not be signed");
    signature.resize(length);
    return signature;
}

std::string RsaNumber(const Key& key, const char* name)
{
    BIGNUM* number = nullptr;
    if (EVP_PKEY_get_bn_param(key.get(), name, &number) != 1)
        throw std::runtime_error("the key has no such number");
    std::string bytes(static_cast<std::size_t>(BN_num_bytes(number)), '\0');
    BN_bn2bin(number, detail::RawBuffer(bytes));
    BN_free(number);
    return bytes;
}

/// The bytes of a zip file with these files, stored in this order.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& files)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(source);
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
    for (const auto& [name, content] : files)
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, content.data(), content.size(), 0),
                     ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    zip_close(archive);
    std::string bytes;
    if (zip_source_open(source) == 0)
    {
        zip_source_seek(source, 0, SEEK_END);
        bytes.resize(static_cast<std::size_t>(zip_source_tell(source)));
        zip_source_seek(source, 0, SEEK_SET);
        zip_source_read(source, bytes.data(), bytes.size());
        zip_source_close(source);
    }
    zip_source_free(source);
    zip_error_fini(&error);
    return bytes;
}

/// A feature's metadata, read as every feature's metadata class would read it; the feature manager takes a failure
/// there for no metadata.
void ReadAsEveryMetaData(const Ref<JsonMap>& metaData)
{
    static const std::vector<const Type*> metaDataClasses = TypesDerivedFrom(TypeOf<liveops::FeatureMetaData>());
    for (const Type* metaDataClass : metaDataClasses)
        try
        {
            (void)runtime::JsonSerializer::HashtableToObject(*metaDataClass, metaData);
        }
        catch (const std::exception&)
        {}
}

/// The feature list's answer: each record becomes the game's feature, and its metadata is read.
void ReadFeatureSchedule(std::span<const std::uint8_t> input)
{
    const auto answer = Answer<cloud::FeaturesGetResult>(AsText(input));
    if (!answer)
        return;
    const cloud::FeaturesGetResult& result = answer->GetResult();
    for (const auto* list : {&result.available, &result.unavailable, &result.upcoming, &result.unsupported})
        for (const cloud::FeatureDTO& record : list->value_or(std::vector<cloud::FeatureDTO>()))
        {
            const Ref<liveops::FeatureData> feature = liveops::FeatureData::FromDTO(record);
            (void)feature->CorrectedEndUnixTime();
            if (feature->metaData)
                ReadAsEveryMetaData(feature->metaData);
        }
}

/// The features' records on the device: the metadata kept for each instance, read as the feature's metadata, then
/// pruned as after a list that names no feature; and the availability last reported for each instance.
void ReadFeatureStates(std::span<const std::uint8_t> input)
{
    using namespace liveops;
    StoreSigned("FeatureManager", "FeatureMetaData", input);
    StoreSigned("FeatureAvailabilityModel", "PersistedState", input);
    Refusing([&] {
        const auto cache = New<PersistedFeaturesMetaDataCache>(PersistedFeaturesMetaDataCache::Storage());
        const std::vector<std::string> ids = cache->GetAllIds();
        for (const std::string& id : ids)
            if (const std::optional<PersistedFeatureMetaData> kept = cache->Get(id); kept && kept->metaData)
                ReadAsEveryMetaData(kept->metaData);
        FeatureMetaDataPruning(cache).Prune({}, {});
        const auto availability = New<FeatureAvailabilityModel>(nullptr);
        for (const std::string& id : ids)
            availability->EnsureFeatureIsRemoved(id);
    });
}

/// The client tests of their answer, as the model takes and stores them and as a listener reads its group's
/// configuration; then the server tests in the answer's metadata, as every answer brings them.
void ReadAbTests(std::span<const std::uint8_t> input)
{
    using namespace liveops::ab_tests;
    const auto answer = Answer<cloud::AbTestsGetResult>(AsText(input));
    if (!answer)
        return;
    const ChangeUtility changes;
    std::vector<AbTest> tests;
    for (const cloud::AbTestDTO& dto : answer->GetResult().tests.value_or(std::vector<cloud::AbTestDTO>()))
    {
        AbTest& test = tests.emplace_back(AbTest::FromDto(dto));
        Refusing([&] { (void)runtime::JsonSerializer::Decode<AbTest>(test.ToJson()); });
        if (test.group.metaData)
            Refusing([&] {
                (void)runtime::JsonSerializer::HashtableToObject<LevelRushRewardsTestMetaData>(
                    Any(test.group.metaData));
            });
    }
    (void)changes.GetNewTests({}, tests);
    (void)changes.GetEndedTests(tests, {});

    const std::optional<cloud::CloudResponseObject>& envelope = answer->GetDataAsObject();
    if (!envelope || !envelope->metaData)
        return;
    Refusing([&] {
        const std::vector<AbServerTest> serverTests =
            CloudResponseAbServerTestDeserializer().GetAbServerTests(*envelope->metaData, "/game/v1/ab-tests/get");
        (void)changes.GetNewServerTests({}, serverTests);
        (void)changes.GetEndedServerTests(serverTests, {}, "/game/v1/ab-tests/get");
    });
}

/// The scores of the leaderboards' answer, and the friends whose rows stand beside the player's.
void ReadLeaderboard(std::span<const std::uint8_t> input)
{
    if (const auto answer = Answer<cloud::LeaderboardsGetResult>(AsText(input)))
        for (const auto& [leaderboard, scores] :
             answer->GetResult().scores.value_or(OrderedMap<std::string, std::vector<cloud::LeaderboardScoreDTO>>()))
            (void)(leaderboard.size() + scores.size());
    (void)Answer<cloud::LeaderboardSubmitResult>(AsText(input));
    (void)Answer<cloud::GetFriendsDataResult>(AsText(input));
}

/// The store's receipt of a purchase, as the store service turns it into the transaction that is delivered.
void ReadStoreReceipt(std::span<const std::uint8_t> input)
{
    const auto transaction = New<purchases::iap::GooglePlayTransactionData>("coins_1", std::string(AsText(input)));
    (void)(transaction->Id().size() + transaction->Receipt().size() + transaction->Signature().size() +
           transaction->OrderId().value_or("").size() + transaction->Info().value_or("").size());
}

struct Unreported : liveops::deep_links::IAnalyticsReporter
{
    void ReportDeepLinkEvent(const std::string&, bool) override {}
};

/// A link that opens the game, as the phone hands it over on a return to the foreground, with the game's handler of
/// gift links; what the handler keeps is emptied after each link.
void ReadDeepLink(std::span<const std::uint8_t> input)
{
    using namespace liveops;
    static const auto gifts = New<engagement_rewards::PersistedRewardIdentifiersCache>(
        runtime::SignedRecord<engagement_rewards::PersistedRewardIdentifiers>("VelmoraModules.EngagementRewards",
                                                                              "RewardIdentifiers"));
    static const auto lifeCycle = [] {
        auto events = New<LifeCycle>();
        auto registry = New<deep_links::DeepLinkHandlersRegistry>();
        registry->Add(New<engagement_rewards::EngagementRewardsDeepLinkHandler>(gifts));
        static const auto controller = New<deep_links::DeepLinksController>(New<deep_links::DeepLinkRetrieverAndroid>(),
                                                                            registry, New<Unreported>(), events);
        events->BootWasCompleted();
        return events;
    }();
    platform::DeepLinkingPlugin::OpenWith(std::string(AsText(input)));
    lifeCycle->ApplicationWillEnterForeground.Raise();
    for (const std::string& gift : gifts->GetAll())
        gifts->Remove(gift);
}

/// A push as the phone's push service hands it to the game: its title, text and launch address are the input's first
/// three lines, its custom data the rest. It arrives while the game runs, and the player then opens it; the game's
/// push manager hands it to support and to the analytics.
void ReadPush(std::span<const std::uint8_t> input)
{
    using namespace device::push;
    using platform::PushServiceStandIn;
    static const auto analytics = New<RecordingAnalytics>();
    static const auto lifeCycle = New<LifeCycle>();
    static const auto manager = [] {
        PushServiceStandIn::Instance().ChangePermission(platform::PushPermission::Authorized);
        PushServiceStandIn::Instance().SetPushEnabled(true);
        const auto storage = New<runtime::LocalStorageJSONObject<OneSignalAuthorizationService::Data>>(
            New<runtime::PlayerPrefsUnsignedString>("OneSignal", "OneSignalPushNotificationServiceData"));
        return New<OneSignalManager>("fuzzed", lifeCycle, New<OneSignalAuthorizationService>(storage, lifeCycle),
                                     New<AnalyticsReporter>(analytics));
    }();
    static const auto support = New<user_support::PushNoficationsHandler>(manager);
    std::string_view text = AsText(input);
    const auto line = [&text]() -> std::optional<std::string> {
        if (text.empty())
            return std::nullopt;
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string first(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        return first;
    };
    platform::PushNotification push;
    push.title = line();
    push.body = line();
    push.launchUrl = line();
    if (!text.empty())
        push.additionalData = AdditionalDataOf(text);
    PushServiceStandIn::Instance().Deliver(push);
    PushServiceStandIn::Instance().Open(push);
    PushServiceStandIn::Instance().ClearNotifications();
    analytics->events.clear();
}

/// An ID token of the sign-in provider. Its header and claims are the input's first line and the rest, signed with the
/// provider's key so that the claims are read; the whole input is also tried as a token and as the provider's keys.
void ReadIdToken(std::span<const std::uint8_t> input)
{
    static const Key key = NewKey(EVP_PKEY_RSA, 1024);
    static const platform::JsonWebKeys keys = platform::JsonWebKeys::FromDocument(*JsonMap::Of(
        {{"keys", JsonList::Of({JsonMap::Of({{"kty", "RSA"},
                                             {"alg", "RS256"},
                                             {"kid", "k1"},
                                             {"n", ToBase64Url(RsaNumber(key, OSSL_PKEY_PARAM_RSA_N))},
                                             {"e", ToBase64Url(RsaNumber(key, OSSL_PKEY_PARAM_RSA_E))}})})}}));
    const platform::IdTokenExpectation expected{.issuer = "https://identity.example",
                                                .audience = "fizzmere",
                                                .now = DateTime::UnixEpoch().AddSeconds(1.7e9),
                                                .nonce = "n"};
    const std::string_view text = AsText(input);
    const std::size_t split = std::min(text.find('\n'), text.size());
    const std::string signedPart =
        ToBase64Url(text.substr(0, split)) + "." + ToBase64Url(text.substr(std::min(split + 1, text.size())));
    const std::string token = signedPart + "." + ToBase64Url(SignedBy(key, signedPart, EVP_sha256()));
    if (const Ref<JsonMap> claims = platform::ValidIdTokenClaims(token, keys, expected))
        (void)(claims->GetString("email") + claims->GetString("name") + claims->GetString("given_name"));
    (void)platform::ValidIdTokenClaims(text, keys, expected);
    if (const Ref<JsonMap> document = ParseJsonMap(text))
        (void)platform::JsonWebKeys::FromDocument(*document).HasValidSignature(text);
}

/// A hot-fix bundle's manifest, signed with the key that the game checks with, in a bundle with one patch file.
void ReadHotfixManifest(std::span<const std::uint8_t> input)
{
    static const Key key = NewKey(EVP_PKEY_ED25519);
    static const std::string publicKey = [] {
        std::string bytes(platform::PatchSignature::PublicKeySize, '\0');
        std::size_t length = bytes.size();
        EVP_PKEY_get_raw_public_key(key.get(), detail::RawBuffer(bytes), &length);
        return bytes;
    }();
    const std::string manifest(AsText(input));
    const std::string bundle =
        Zip({{"Fuzzed.patch", "{}"},
             {std::string(platform::PatchSignature::ManifestName), manifest},
             {std::string(platform::PatchSignature::SignatureName), ToBase64(SignedBy(key, manifest, nullptr))}});
    (void)platform::PatchSignature::CheckBundle(bundle, publicKey, "fuzzed.assetbundle");
}

/// A crash attachment file as the next start finds it, before it is sent.
void ReadCrashAttachment(std::span<const std::uint8_t> input)
{
    static const auto files = [] {
        auto factory = New<crash::reporting::LocalStorageObjectFactory>();
        factory->Initialize();
        return factory;
    }();
    Files::Write(files->Folder() / "fuzzed.json", AsText(input));
    for (const crash::reporting::CrashAttachment& attachment :
         crash::reporting::CrashAttachmentsStorage(files).GetAll())
        (void)(attachment.Id.size() + attachment.Data.Data.size());
}

constexpr std::array readers{
    Reader{"feature-schedule", ReadFeatureSchedule},
    Reader{"feature-states", ReadFeatureStates},
    Reader{"ab-tests", ReadAbTests},
    Reader{"leaderboard", ReadLeaderboard},
    Reader{"store-receipt", ReadStoreReceipt},
    Reader{"deep-link", ReadDeepLink},
    Reader{"push", ReadPush},
    Reader{"id-token", ReadIdToken},
    Reader{"hotfix-manifest", ReadHotfixManifest},
    Reader{"crash-attachment", ReadCrashAttachment},
};

} // namespace

std::span<const Reader> OnlineReaders()
{
    return readers;
}

} // namespace fizzmere::fuzz
