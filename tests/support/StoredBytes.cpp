/*
 * Joins the raw contents of the files in the data folder whose names start with store.db.
 */
#include "tests/support/StoredBytes.h"

#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"

namespace fizzmere {

std::string StoredBytes()
{
    std::string bytes;
    for (const auto& file : Files::List(Folders::Data(), "store.db*"))
        bytes += Files::ReadBytes(file);
    return bytes;
}

} // namespace fizzmere
