#pragma once

#include <filesystem>
#include <span>
#include <string_view>

// Reading and writing a file piece by piece.

namespace fizzmere {

enum class FileMode
{
    Read,
    /// Makes the file, or empties it.
    Write,
    /// Makes the file, or writes at its end.
    Append,
};

/// An open file, for reading or writing it piece by piece. Unbuffered. Failures throw StorageError.
class FileStream
{
public:
    FileStream(std::filesystem::path path, FileMode mode);
    FileStream(FileStream&& other) noexcept;
    ~FileStream();

    /// Fills as much of the buffer as it can and returns the count, which is 0 at the end of the file.
    std::size_t Read(std::span<char> buffer);
    /// The size that the file has now, or 0 when the system cannot tell it (a pipe, a file under /proc).
    std::size_t CurrentSize() const;
    void Write(std::string_view bytes);

    /// Returns once what was written would survive a power cut.
    void Sync();

private:
    [[noreturn]] void Fail(std::string_view action) const;

    std::filesystem::path path;
    int descriptor;
};

} // namespace fizzmere
