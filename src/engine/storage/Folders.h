#pragma once

#include <filesystem>

/// Where the game keeps things. Safe on any thread; only SetData() must come before everything else.
namespace fizzmere::Folders {

/// Everything that one player's installation stores: $XDG_DATA_HOME/fizzmere unless another folder was set.
std::filesystem::path Data();
void SetData(const std::filesystem::path& folder);

/// For files that must be kept. Made when first asked for.
std::filesystem::path Persistent();

/// For files that can be fetched again. Made when first asked for.
std::filesystem::path Cache();

/// The folder that holds bin/ and the files shipped with the game.
std::filesystem::path Installation();

} // namespace fizzmere::Folders
