#pragma once

#include "engine/resources/AssetLibrary.h"

#include <filesystem>

/// The assets that ship with the game, by their path below assets/ without extension; see docs/assets.md.
///
///     Instantiate(Resources::Load<SceneObject>("Effects/Sparkle"), parent);
///     Resources::Load<Texture>("UI/Logo");
namespace fizzmere::Resources {

AssetLibrary& Library();

/// None when there is no such asset; the same object every time.
template <class T>
Ref<T> Load(std::string_view path)
{
    return Cast<T>(Library().Load(path, TypeOf<T>()));
}

/// For an asset that the game cannot do without: a missing one is an error that names it.
Ref<Object> Require(std::string_view path, const Type& type);

template <class T>
Ref<T> Require(std::string_view path)
{
    return Cast<T>(Require(path, TypeOf<T>()));
}

template <class T>
std::vector<Ref<T>> LoadAll(std::string_view folder)
{
    return Library().LoadAll<T>(folder);
}

/// Each lets assets go as soon as nobody else holds them.
void Unload(const Ref<Object>& asset);
void UnloadUnused();

/// Where the bundles that ship with the game are.
std::filesystem::path PackagedBundlesFolder();

/// Puts a file, named with its extension, in front of the shipped ones; without content, hides one. For tests and
/// tools. What was loaded from that name before stays as it is.
void Override(std::string fileName, std::optional<std::string> content);

} // namespace fizzmere::Resources
