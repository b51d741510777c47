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
    // In pieces: a file written in one go may be kept by the system in groups of pages up to megabytes large, which
    // a reader maps back in whole, so that the game could not let go of the parts of a picture that it has read.
    constexpr std::size_t Piece = 16 << 10;
    std::ofstream out(partial, std::ios::binary);
    for (std::size_t start = 0; out && start < bytes.size(); start += Piece)
        out.write(bytes.data() + start, std::ssize(bytes.substr(start, Piece))).flush();
    if (!out.flush())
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
