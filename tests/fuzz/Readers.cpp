#include "tests/fuzz/Readers.h"

#include "board/session/LevelSessionClicks.h"
#include "board_view/animation/SkeletonLeagacyLoader.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/types/TypeRegistry.h"
#include "crash/recovery/PatchRepository.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundOutput.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/AssetLibrary.h"
#include "engine/resources/MappedFile.h"
#include "engine/resources/Wav.h"
#include "engine/settings/Settings.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "game/RegisterTypes.h"
#include "level/data/Level.h"
#include "liveops/config_download/ConfigurationCheck.h"
#include "platform/hot_patch/HotPatchRuntime.h"
#include "platform/hot_patch/PatchSignature.h"
#include "player_state/settings/UserSettingsManager.h"
#include "runtime/configuration/ConfigurationFactory.h"
#include "runtime/configuration/ConfigurationLocator.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>

namespace fizzmere::fuzz {

namespace {

std::string_view AsText(std::span<const std::uint8_t> input)
{
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

/// Refusing bad input with an Error is what a reader should do.
template <class Read>
void Refusing(Read&& read)
{
    try
    {
        read();
    }
    catch (const Error&)
    {}
}

/// A library of a single file, as the game's resources or a bundle would hold it.
class OneFile final : public AssetLibrary
{
public:
    OneFile(std::string name, std::string content) : name(std::move(name)), content(std::move(content)) {}

    std::vector<std::string> FileNames() const override { return {name}; }

private:
    std::optional<std::string> ReadFile(const std::string& file) const override
    {
        return file == name ? std::optional(content) : std::nullopt;
    }

    std::string name;
    std::string content;
};

/// A file of this process's own in the temporary folder, which holds each input in turn.
std::filesystem::path ScratchFile(std::string_view name)
{
    return std::filesystem::temp_directory_path() / fmt::format("fizzmere-fuzz-{}-{}", getpid(), name);
}

void ReadConfiguration(std::span<const std::uint8_t> input)
{
    static const runtime::ConfigurationFactory factory;
    Refusing([&] {
        if (const Ref<JsonMap> document = ParseJsonMap(AsText(input)))
            factory.GenerateInstances(*document);
    });
}

/// As the download keeps it: mended from the shipped document first, then decoded.
void ReadDownloadedConfiguration(std::span<const std::uint8_t> input)
{
    static const runtime::ConfigurationFactory factory;
    static const Ref<JsonMap> shipped = runtime::ForceLocalConfigurationLocator().GetConfigurationData();
    Refusing([&] {
        if (const Ref<JsonMap> document = ParseJsonMap(AsText(input)))
        {
            liveops::ConfigurationCheck::Mend(*document, *shipped);
            factory.GenerateInstances(*document);
        }
    });
}

void ReadSettings(std::span<const std::uint8_t> input)
{
    static const std::filesystem::path file = ScratchFile("settings.json");
    Files::Write(file, AsText(input));
    Refusing([] { Settings::Load(file); });
}

/// The player's settings as the device stores their two halves, the first line the private one; then the same
/// halves as the backend would send them to merge with, and to replace the parts.
void ReadUserSettings(std::span<const std::uint8_t> input)
{
    using player_state::UserSettingsManager;
    const std::string_view text = AsText(input);
    const std::size_t split = std::min(text.find('\n'), text.size());
    const std::string privateHalf(text.substr(0, split));
    const std::string publicHalf(text.substr(std::min(split + 1, text.size())));
    runtime::VelmoraPlayerPrefs::SetSignedString("UserSettingsManagerLocalPrivateUserSettings", privateHalf);
    runtime::VelmoraPlayerPrefs::SetSignedString("UserSettingsManagerLocalPublicUserSettings", publicHalf);
    Refusing([&] {
        const Ref<UserSettingsManager> settings = New<UserSettingsManager>();
        const cloud::UserSettingsDTO document{.privateSettings = ParseJsonMap(privateHalf),
                                              .publicSettings = ParseJsonMap(publicHalf)};
        Refusing([&] { settings->MergeLocalWithData(document); });
        Refusing([&] { settings->ReplaceParts({document.privateSettings, document.publicSettings}); });
        settings->UserSettingsToHashTable();
    });
}

void ReadLevel(std::span<const std::uint8_t> input)
{
    const Ref<OneFile> library = New<OneFile>("Levels/Fuzzed.asset", std::string(AsText(input)));
    Refusing([&] { library->Load("Levels/Fuzzed", TypeOf<level::Level>()); });
}

/// Plays a little of the clip from its start and from its middle on a card that records, looping, as music would.
void Play(const Ref<SoundClip>& clip)
{
    constexpr int recordingRate = 44100;
    static const bool opened = (SoundOutput::OpenRecording(recordingRate), true);
    (void)opened;
    Voice voice(clip, 0, {.volume = 1, .pitch = 1, .loop = true});
    voice.Feed();
    SoundOutput::Record(256);
    voice.Seek(clip->SampleCount() / 2);
    voice.Feed();
    SoundOutput::Record(256);
}

/// A sound as a bundle or an override gives it, decoded from its bytes, and as a shipped file gives it, read in place.
void ReadSound(std::span<const std::uint8_t> input)
{
    const Ref<OneFile> library = New<OneFile>("Sounds/Fuzzed.wav", std::string(AsText(input)));
    Refusing([&] {
        if (const Ref<SoundClip> clip = Cast<SoundClip>(library->Load("Sounds/Fuzzed", TypeOf<SoundClip>())))
            Play(clip);
    });

    static const std::filesystem::path file = ScratchFile("sound.wav");
    Files::Write(file, AsText(input));
    if (Ref<MappedFile> mapped = MappedFile::Open(file))
        Refusing([&] {
            if (const Ref<SoundClip> clip = ReadWavInPlace("Fuzzed", std::move(mapped)))
                Play(clip);
        });
}

void DrawInBands(const Texture& texture)
{
    std::size_t pixels = 0;
    texture.DecodeInBands(2, [&](int, std::span<const Pixel> rows) { pixels += rows.size(); });
    if (pixels > static_cast<std::size_t>(texture.Width()) * texture.Height())
        throw std::logic_error("more pixels than the picture has");
    (void)texture.GetImage();
}

/// A picture as a bundle gives it, from its bytes, and as a shipped file gives it, read in place; each goes to the
/// graphics card in bands, or whole when it cannot.
void ReadPicture(std::span<const std::uint8_t> input)
{
    if (const Ref<Texture> texture = Texture::DecodeWhenUsed(std::string(AsText(input))))
        DrawInBands(*texture);

    static const std::filesystem::path file = ScratchFile("picture.png");
    Files::Write(file, AsText(input));
    if (const Ref<Texture> texture = Texture::DecodeWhenUsed(MappedFile::Open(file)))
        DrawInBands(*texture);
}

void ReadBundle(std::span<const std::uint8_t> input)
{
    Refusing([&] {
        const Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(AsText(input), "Fuzzed");
        if (!bundle)
            return;
        for (const std::string& name : bundle->FileNames())
            Refusing([&] { bundle->LoadAsset(name, TypeOf<Object>()); });
    });
}

/// An answer of the backend: the first byte picks the record that it is read as, the rest is its JSON.
void ReadCloudRecord(std::span<const std::uint8_t> input)
{
    static const std::vector<const Type*> records = [] {
        constexpr std::string_view prefix = "VelmoraModules.VelmoraCloud.GameWebServiceApi.";
        std::vector<const Type*> found;
        for (const TypeModule& module : TypeRegistry::Global().Modules())
            for (const Type* type : module.Types())
                if (type->FullName().starts_with(prefix) &&
                    (type->Kind() == TypeKind::Value || type->Kind() == TypeKind::Class))
                    found.push_back(type);
        return found;
    }();
    if (input.empty() || records.empty())
        return;
    const Type& record = *records[input[0] % records.size()];
    Refusing([&] {
        if (const Ref<JsonMap> tree = ParseJsonMap(AsText(input.subspan(1))))
            runtime::JsonSerializer::HashtableToObject(record, tree);
    });
}

void ReadClickLog(std::span<const std::uint8_t> input)
{
    board::LevelSessionClicks::CreateFromBase64(AsText(input));
}

void ReadLegacySkeleton(std::span<const std::uint8_t> input)
{
    const auto findImage = [](const std::string& path) {
        return path.empty() ? std::nullopt : std::optional(Rect{0, 0, 0.5f, 0.5f});
    };
    Refusing([&] { board_view::SkeletonLeagacyLoader(findImage, 1).ReadSkeletonData(input, "hash", "2.1", 1); });
}

/// A hot-fix patch as it comes: a bundle to check, a module patch to load, or the record that keeps a patch.
void ReadHotfixPatch(std::span<const std::uint8_t> input)
{
    static const Ref<platform::HotPatchRuntime> runtime = New<platform::HotPatchRuntime>(TypeRegistry::Global());
    platform::PatchSignature::CheckBundle(AsText(input), std::string(platform::PatchSignature::PublicKeySize, '\1'),
                                          "fuzzed.assetbundle");
    Refusing([&] { runtime->Load(AsText(input), {.checkNew = true}); });
    Refusing([&] { runtime->Load(AsText(input), {}); });
    crash::recovery::PatchRepository::Decode(AsText(input));
}

constexpr std::array readers{
    Reader{"configuration", ReadConfiguration},
    Reader{"downloaded-configuration", ReadDownloadedConfiguration},
    Reader{"settings", ReadSettings},
    Reader{"user-settings", ReadUserSettings},
    Reader{"level", ReadLevel},
    Reader{"bundle", ReadBundle},
    Reader{"hotfix-patch", ReadHotfixPatch},
    Reader{"cloud-record", ReadCloudRecord},
    Reader{"click-log", ReadClickLog},
    Reader{"legacy-skeleton", ReadLegacySkeleton},
    Reader{"sound", ReadSound},
    Reader{"picture", ReadPicture},
};

} // namespace

std::span<const Reader> Readers()
{
    return readers;
}

const Reader* FindReader(std::string_view name)
{
    const auto found = std::ranges::find(readers, name, &Reader::name);
    return found == readers.end() ? nullptr : &*found;
}

void PrepareReaders()
{
    // What the readers keep of the player's stores goes to a folder of their own.
    Folders::SetData(ScratchFile("data"));
    game::RegisterAllTypes();
}

} // namespace fizzmere::fuzz
