#pragma once

#include "engine/scene/Component.h"

#include <string>

// Data that templates and types carry for asset tools. The game never reads it.
namespace fizzmere::runtime {

/// Which version of an example a template was made from.
class AssetVersion : public Component
{
public:
    int version = 0;
    std::string exampleAssetGuid;
};

/// Raising the version changes a template's hash although its content is the same.
class ForceNewHash : public Component
{
public:
    int version = 0;
};

/// On a field whose target counts towards the hash of its owner.
struct HashDependencyAttribute
{};

/// On a field that does not count towards the hash of its owner.
struct NonHashedFieldAttribute
{};

} // namespace fizzmere::runtime
