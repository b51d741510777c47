#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Addresses, secrets and the like, by names such as "BACKEND_URL". Safe on any thread. Never log a value.
///
/// The first of these that has a name answers: Set(), the variable FIZZMERE_<NAME>, the loaded files from last to
/// first, and the settings.json that ships with the game.
namespace fizzmere::Settings {

std::optional<std::string> Find(std::string_view name);
std::string Get(std::string_view name, std::string_view fallback = {});

/// These throw, naming the setting, when its text is of another kind. An empty one gives the fallback.
int GetInt(std::string_view name, int fallback = 0);
bool GetBool(std::string_view name, bool fallback = false);

/// For this process only.
void Set(std::string_view name, std::string value);

/// Reads a JSON object of names and values. A bad file throws, and changes nothing.
void Load(const std::filesystem::path& file);

} // namespace fizzmere::Settings
