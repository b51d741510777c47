#pragma once

#include "content/prerequisites/Prerequisites.h"
#include "content/url_caching/UrlCacher.h"

// Caches files from the web for the game's features, and lets the boot wait for them.

namespace fizzmere::content {

class IUrlCacherFactory : public virtual Object
{
public:
    virtual Ref<IUrlCacher> Create(std::string domain) const = 0;
};

/// For reading what a UrlCacherPrerequisite has fetched.
class IPrerequisitesUrlCacherFactory : public virtual Object
{
public:
    virtual Ref<IUrlCacher> Create() const = 0;
};

class UrlCacherFactory : public IUrlCacherFactory, public IPrerequisitesUrlCacherFactory
{
public:
    explicit UrlCacherFactory(Ref<analytics::IAnalytics> analytics) : analytics(std::move(analytics)) {}

    Ref<IUrlCacher> Create(std::string domain) const override { return New<UrlCacher>(analytics, std::move(domain)); }
    Ref<IUrlCacher> Create() const override { return Create("prerequisites"); }

private:
    Ref<analytics::IAnalytics> analytics;
};

/// Resolved once the file at its URL is cached.
class UrlCacherPrerequisite : public Prerequisite
{
public:
    using Prerequisite::Prerequisite;
};

foundation::SystemBuilder UrlCachingSystemBuilder();

} // namespace fizzmere::content
