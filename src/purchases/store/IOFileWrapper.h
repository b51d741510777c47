/*
 * Puts file checks and reads behind an interface, so that its users can be given something other
 * than the disk.
 */
#pragma once

#include "core/object/Object.h"

#include <string>

namespace fizzmere::purchases::iap {

class IIOFileWrapper : public virtual Object
{
public:
    virtual bool Exists(const std::string& path) const = 0;
    // The string holds raw bytes, possibly zeros, so its size() gives the length.
    virtual std::string ReadAllBytes(const std::string& path) const = 0;
};

/// The file system as it is.
class IOFileWrapper final : public IIOFileWrapper
{
public:
    bool Exists(const std::string& path) const override;
    std::string ReadAllBytes(const std::string& path) const override;
};

} // namespace fizzmere::purchases::iap
