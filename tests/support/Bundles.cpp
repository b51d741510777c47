/*
 * Packs the named contents into a zip at a scratch path with libzip and returns the finished
 * file's bytes.
 */
#include "tests/support/Bundles.h"

#include "core/Error.h"
#include "engine/storage/Files.h"
#include "tests/support/Process.h"

#include <zip.h>

namespace fizzmere {

std::string ZipBundle(const std::map<std::string, std::string>& files, bool compress)
{
    const std::filesystem::path path = ScratchPath("bundle.zip");
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [name, content] : files)
    {
        // The source only points at the content, and the 0 leaves its ownership here. libzip reads
        // it in zip_close, so `files` must stay alive until then.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, 0);
        zip_set_file_compression(archive, index, compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 1);
    }
    if (zip_close(archive) != 0)
        throw Error(zip_strerror(archive));
    return Files::ReadBytes(path);
}

} // namespace fizzmere
