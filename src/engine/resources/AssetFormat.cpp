/*
 * Turns the files of an asset library into objects and decides which formats may produce a given
 * type. FormatsFor pairs extensions with decode functions, and a decoder gets an AssetFile with
 * the content, or the mapped file, and the library for further lookups. Settings assets are the
 * involved case: their JSON may build on other files, layer upon layer. A decoder reports bad
 * input through Fail, which throws an AssetError that names the file.
 */
#include "engine/resources/AssetFormat.h"

#include "core/json/JsonTree.h"
#include "core/types/TypeRegistry.h"
#include "engine/audio/SoundClip.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetError.h"
#include "engine/resources/AssetLibrary.h"
#include "engine/resources/MappedFile.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/resources/TextAsset.h"
#include "engine/resources/Wav.h"

namespace fizzmere {

namespace {

constexpr std::string_view SettingsExtension = ".asset";
// A chain of 16 bases loads and a 17th fails, which also ends a chain that leads back to itself.
constexpr std::size_t MaxBases = 16;

// Collects the file and its bases, creates the object of the class they name, then writes the
// layers into it from the deepest base up to the file itself.
Ref<Object> DecodeSettings(const AssetFile& file)
{
    // The file itself, then its base, then that one's base.
    std::vector<AssetValue> layers{file.Json()};
    while (!layers.back()["base"].IsNone())
    {
        const AssetValue base = layers.back()["base"];
        const std::optional<AssetFile> baseFile = file.Library().Open(base.As<std::string>(), SettingsExtension);
        if (!baseFile || layers.size() > MaxBases)
            base.Fail("there is no such asset, or it builds on itself");
        layers.push_back(baseFile->Json());
    }

    // The nearest layer that names a class decides, so a file may leave it to its base or override
    // it.
    const auto named = std::ranges::find_if(layers, [](const AssetValue& layer) { return !layer["class"].IsNone(); });
    if (named == layers.end())
        file.Fail("a settings asset names its \"class\"");
    const Type& type = (*named)["class"].AsClass();
    const auto asset = type.Create().Get<Ref<Object>>();
    // Has to precede reading the fields, where a reference may lead back to this asset.
    file.Publish(asset);

    const ValueRef place = ValueRef::Of(*asset);
    // Set before the layers are read, so that a "name" in the JSON wins over the file's name.
    if (const Member* name = AssetValue::FindMember(type, "name"); name && name->GetType() == TypeOf<std::string>())
        name->Set(place, file.Name());
    // Later layers overwrite earlier ones: a base with speed 2 and health 5 under a file with
    // speed 3 gives speed 3 and health 5.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
    {
        // These two keys steer the loading and are not values for the object, so they go before
        // the layer is read into it.
        AsJsonMap(layer->Json())->Remove("base");
        AsJsonMap(layer->Json())->Remove("class");
        layer->ReadInto(place);
    }
    // Runs last, when the hook can see the values of every layer.
    if (const Callable* hook = type.FindMethod("OnLoaded"))
        hook->Invoke(place);
    return asset;
}

Ref<Object> DecodeText(const AssetFile& file)
{
    return New<TextAsset>(file.Name(), file.Content());
}

// The wrap mode is a template argument because AssetFormat holds a plain function pointer, which
// cannot carry a captured value.
template <TextureWrapMode Wrap>
Ref<Object> DecodeTexture(const AssetFile& file)
{
    const Ref<Texture> texture =
        file.Mapped() ? Texture::DecodeWhenUsed(file.Mapped()) : Texture::DecodeWhenUsed(file.Content());
    // Only the header has been read by now. Pixels that turn out damaged do not fail the load;
    // they show up in GetImage.
    if (!texture)
        file.Fail("not a picture");
    texture->SetName(file.Name());
    texture->SetWrapMode(Wrap);
    return texture;
}

Ref<Object> DecodeSound(const AssetFile& file)
{
    const Ref<SoundClip> clip =
        file.Mapped() ? ReadWavInPlace(file.Name(), file.Mapped()) : DecodeWav(file.Name(), file.Content());
    if (!clip)
        file.Fail("not a 16-bit WAV file of one or two channels");
    return clip;
}

// The pointers lead into the type's attributes themselves, so they are good only as long as those
// stay in place.
void AddOwnFormats(const Type& type, std::vector<const AssetFormat*>& formats)
{
    for (const Attribute& attribute : type.OwnAttributes())
        if (const AssetFormat* format = attribute.value.TryGet<AssetFormat>())
            formats.push_back(format);
}

} // namespace

// `publish` starts empty and has to be set before a decoder calls Publish, since calling an empty
// std::function throws. The library is kept by pointer and must outlive the file.
AssetFile::AssetFile(AssetLibrary& library, std::string path, std::string fileName, std::string content,
                     Ref<MappedFile> mapped)
    : library(&library),
      path(std::move(path)),
      fileName(std::move(fileName)),
      content(std::move(content)),
      mapped(std::move(mapped))
{}

// Parses `content`, which is empty for a file read in place, so a format that uses this must not
// set `isReadInPlace`.
AssetValue AssetFile::Json() const
{
    return AssetValue::Parse(content, fileName, *library);
}

void AssetFile::Fail(std::string_view problem) const
{
    throw AssetError(fileName, {}, problem);
}

// The results point into static tables or type attributes, so callers must not free them.
std::vector<const AssetFormat*> FormatsFor(const Type& type)
{
    static const AssetFormat templates{TemplateBuilder::Extension, TemplateBuilder::Decode};
    static const AssetFormat settings{SettingsExtension, DecodeSettings};
    // Longer extensions stand before the shorter ones that they end with: "wall.repeat.png" also
    // ends with ".png", which would make it clamp.
    static const std::pair<const Type*, AssetFormat> media[] = {
        {&TypeOf<Texture>(), {".repeat.picture", DecodeTexture<TextureWrapMode::Repeat>, true}},
        {&TypeOf<Texture>(), {".picture", DecodeTexture<TextureWrapMode::Clamp>, true}},
        {&TypeOf<Texture>(), {".repeat.png", DecodeTexture<TextureWrapMode::Repeat>, true}},
        {&TypeOf<Texture>(), {".png", DecodeTexture<TextureWrapMode::Clamp>, true}},
        {&TypeOf<Texture>(), {".jpg", DecodeTexture<TextureWrapMode::Clamp>, true}},
        {&TypeOf<SoundClip>(), {".wav", DecodeSound, true}},
        {&TypeOf<TextAsset>(), {".json", DecodeText}},
        {&TypeOf<TextAsset>(), {".txt", DecodeText}},
        {&TypeOf<TextAsset>(), {".bytes", DecodeText}},
    };

    const bool wantsAnything = type == TypeOf<Object>();
    std::vector<const AssetFormat*> formats;
    if (wantsAnything)
        formats = {&templates, &settings};
    // The type has to match exactly; a class derived from Texture gets none of these and goes on
    // to the rules below.
    for (const auto& [product, format] : media)
        if (wantsAnything || *product == type)
            formats.push_back(&format);

    if (wantsAnything)
    {
        for (const TypeModule& module : TypeRegistry::Global().Modules())
            for (const Type* each : module.Types())
                AddOwnFormats(*each, formats);
    }
    else if (formats.empty())
    {
        AddOwnFormats(type, formats);
        const bool isSceneThing = type == TypeOf<SceneObject>() || type.IsAssignableTo(TypeOf<Component>());
        // After a type's own formats, a component gets templates, a plain class gets settings, and
        // an interface gets both, templates first, since either kind of object may implement it.
        if (isSceneThing || type.Kind() == TypeKind::Interface)
            formats.push_back(&templates);
        if (!isSceneThing)
            formats.push_back(&settings);
    }
    return formats;
}

} // namespace fizzmere
