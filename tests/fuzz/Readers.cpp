#include "tests/fuzz/Readers.h"

#include "board/session/LevelSessionClicks.h"
#include "board_view/animation/SkeletonLeagacyLoader.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/AssetLibrary.h"
#include "engine/settings/Settings.h"
#include "engine/storage/Files.h"
#include "game/RegisterTypes.h"
#include "level/data/Level.h"
#include "runtime/configuration/ConfigurationFactory.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>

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

/// A library of a single level file, as the game's resources or a bundle would hold it.
class OneLevel final : public AssetLibrary
{
public:
    static constexpr std::string_view Name = "Levels/Fuzzed.asset";

    explicit OneLevel(std::string content) : content(std::move(content)) {}

    std::vector<std::string> FileNames() const override { return {std::string(Name)}; }

private:
    std::optional<std::string> ReadFile(const std::string& name) const override
    {
        return name == Name ? std::optional(content) : std::nullopt;
    }

    std::string content;
};

void ReadConfiguration(std::span<const std::uint8_t> input)
{
    static const runtime::ConfigurationFactory factory;
    Refusing([&] {
        if (const Ref<JsonMap> document = ParseJsonMap(AsText(input)))
            factory.GenerateInstances(*document);
    });
}

void ReadSettings(std::span<const std::uint8_t> input)
{
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / fmt::format("fizzmere-fuzz-settings-{}.json", getpid());
    Files::Write(file, AsText(input));
    Refusing([] { Settings::Load(file); });
}

void ReadLevel(std::span<const std::uint8_t> input)
{
    const Ref<OneLevel> library = New<OneLevel>(std::string(AsText(input)));
    Refusing([&] { library->Load("Levels/Fuzzed", TypeOf<level::Level>()); });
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

constexpr std::array readers{
    Reader{"configuration", ReadConfiguration},
    Reader{"settings", ReadSettings},
    Reader{"level", ReadLevel},
    Reader{"bundle", ReadBundle},
    Reader{"click-log", ReadClickLog},
    Reader{"legacy-skeleton", ReadLegacySkeleton},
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
    game::RegisterAllTypes();
}

} // namespace fizzmere::fuzz
