/*
 * Forwards each call unchanged to Files, which therefore decides what a missing path gives.
 */
#include "purchases/store/IOFileWrapper.h"

#include "engine/storage/Files.h"

namespace fizzmere::purchases::iap {

bool IOFileWrapper::Exists(const std::string& path) const
{
    return Files::Exists(path);
}

std::string IOFileWrapper::ReadAllBytes(const std::string& path) const
{
    return Files::ReadBytes(path);
}

} // namespace fizzmere::purchases::iap
