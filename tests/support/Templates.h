#pragma once

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere {

/// Puts a copy of a template that is written in the test into the scene.
inline Weak<SceneObject> InstantiateJson(std::string json)
{
    static int count = 0;
    const std::string path = "Test/Inline" + std::to_string(++count);
    Resources::Override(path + ".template", std::move(json));
    return Instantiate(Resources::Require<SceneObject>(path));
}

} // namespace fizzmere
