#pragma once

#include "runtime/assets/SingletonAsset.h"

// The build's own number, as the store knows it.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::runtime {

class IBuildProperties : public virtual Object
{
public:
    /// -1 when the build has none.
    virtual int GetBuildId() const = 0;
};

class BuildProperties : public SingletonAsset<BuildProperties>, public IBuildProperties
{
public:
    int GetBuildId() const override { return buildId; }

    static void Describe(TypeBuilder<BuildProperties>& type);

private:
    int buildId = -1;
};

foundation::SystemBuilder BuildSupportSystemBuilder();

} // namespace fizzmere::runtime
