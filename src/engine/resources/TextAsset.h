#pragma once

#include "core/object/Object.h"

#include <string>

namespace fizzmere {

/// The content of a text or binary file.
class TextAsset : public Object
{
public:
    TextAsset(std::string name, std::string content) : name(std::move(name)), content(std::move(content)) {}

    const std::string& Name() const { return name; }
    const std::string& Text() const { return content; }

private:
    std::string name;
    std::string content;
};

} // namespace fizzmere
