/*
 * Wraps a POSIX file descriptor that is opened on construction and closed on destruction, with
 * exactly one owner at a time. Calls go straight to the system without a buffer, and failures of
 * opening, reading, writing and syncing leave through Fail, which turns errno into a StorageError.
 */
#include "engine/storage/FileStream.h"

#include "engine/storage/StorageError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace fizzmere {
namespace {

int OpenFlags(FileMode mode)
{
    if (mode == FileMode::Read)
        return O_CLOEXEC | O_RDONLY;
    return O_CLOEXEC | O_WRONLY | O_CREAT | (mode == FileMode::Append ? O_APPEND : O_TRUNC);
}

} // namespace

// The path is declared before the descriptor and so is initialised first, which matters because
// open reads the member. The process's umask reduces the mode 0666.
FileStream::FileStream(std::filesystem::path file, FileMode mode)
    : path(std::move(file)), descriptor(open(path.c_str(), OpenFlags(mode), 0666))
{
    if (descriptor < 0)
        Fail(mode == FileMode::Read ? "read" : "write");
}

// The -1 left behind keeps the other's destructor from closing the descriptor that now belongs
// here.
FileStream::FileStream(FileStream&& other) noexcept
    : path(std::move(other.path)), descriptor(std::exchange(other.descriptor, -1))
{}

FileStream::~FileStream()
{
    if (descriptor >= 0)
        close(descriptor);
}

std::size_t FileStream::Read(std::span<char> buffer)
{
    // A signal can interrupt the call before it has read anything; that is no failure, so the call
    // is repeated.
    const ssize_t count = TEMP_FAILURE_RETRY(read(descriptor, buffer.data(), buffer.size()));
    if (count < 0)
        Fail("read");
    return count;
}

std::size_t FileStream::CurrentSize() const
{
    struct stat status{};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    return status.st_size;
}

void FileStream::Write(std::string_view bytes)
{
    // The system may take fewer bytes than offered: if it takes 4 of 10, the next round offers the
    // remaining 6.
    for (std::size_t written = 0; written < bytes.size();)
    {
        const ssize_t count = TEMP_FAILURE_RETRY(write(descriptor, bytes.data() + written, bytes.size() - written));
        if (count < 0)
            Fail("write");
        written += count;
    }
}

void FileStream::Sync()
{
    if (fdatasync(descriptor) != 0)
        Fail("write");
}

void FileStream::Fail(std::string_view action) const
{
    // Reads errno before anything else, because later calls may overwrite it.
    const std::error_code reason(errno, std::generic_category());
    throw StorageError(action, path, reason);
}

} // namespace fizzmere
