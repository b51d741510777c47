#pragma once

#include "core/json/JsonTree.h"

namespace fizzmere::accounts {

/// What the game wants other players to see in a profile.
class IPublicDataCreator : public virtual Object
{
public:
    virtual Ref<JsonMap> Create() = 0;
};

class IPublicDataProvider : public virtual Object
{
public:
    /// Replaces an earlier one. Without one the public data is empty.
    virtual void RegisterDataCreator(Ref<IPublicDataCreator> creator) = 0;
    virtual void RecreateData() = 0;
    virtual Ref<JsonMap> GetCachedData() const = 0;
};

class PublicDataProvider : public IPublicDataProvider
{
public:
    void RegisterDataCreator(Ref<IPublicDataCreator> value) override { creator = std::move(value); }
    void RecreateData() override { data = creator ? creator->Create() : New<JsonMap>(); }
    Ref<JsonMap> GetCachedData() const override { return data; }

private:
    Ref<IPublicDataCreator> creator;
    Ref<JsonMap> data = New<JsonMap>();
};

} // namespace fizzmere::accounts
