#include "Files.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace fizzmere::bake {

Fingerprint FingerprintOf(std::string_view bytes, Fingerprint previous)
{
    return previous * 0x100000001B3 ^ std::hash<std::string_view>()(bytes);
}

std::string ReadFile(const Path& file)
{
    std::string bytes(std::filesystem::file_size(file), '\0');
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes)))
        throw std::runtime_error("cannot read " + file.string());
    return bytes;
}

void WriteFile(const Path& file, std::string_view bytes)
{
    std::filesystem::create_directories(file.parent_path());
    Path partial = file;
    partial += "." + std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
    if (!std::ofstream(partial, std::ios::binary).write(bytes.data(), std::ssize(bytes)).flush())
        throw std::runtime_error("cannot write " + file.string());
    std::filesystem::rename(partial, file);
}

std::vector<Path> Entries(const Path& folder)
{
    std::vector<Path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (!entry.path().filename().string().starts_with('.'))
            entries.push_back(entry.path());
    std::ranges::sort(entries);
    return entries;
}

} // namespace fizzmere::bake
