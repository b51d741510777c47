#pragma once

#include "core/Any.h"

#include <string>

// The settings assets of which the game has one each, loaded on first use.

namespace fizzmere::runtime {

/// On a SingletonAsset class: the project path of its asset, which lies under a folder named "Resources".
struct SingletonAssetPath
{
    std::string path;
};

Ref<Object> LoadSingletonAsset(const Type& type);

/// The base of a settings asset of which the game has one.
template <class T>
class SingletonAsset : public virtual Object
{
public:
    /// Loaded on first use and then kept. Empty while the asset is missing; the next call tries again.
    static const Ref<T>& Instance()
    {
        static Ref<T>& instance = *new Ref<T>();
        if (!instance)
            instance = Cast<T>(LoadSingletonAsset(TypeOf<T>()));
        return instance;
    }
};

} // namespace fizzmere::runtime
