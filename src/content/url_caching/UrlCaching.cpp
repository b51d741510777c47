/*
 * Connects the URL cache to the prerequisites: a prerequisite's identifier is its URL, and it is
 * resolved while its file exists. The resolver and later readers use separate cacher objects that
 * share one folder through their common domain.
 */
#include "content/url_caching/UrlCaching.h"

#include "analytics/client/IAnalytics.h"
#include "foundation/boot/SystemBuilder.h"

namespace fizzmere::content {

namespace {

class UrlCachingPrerequisiteResolver : public IPrerequisiteResolver
{
public:
    explicit UrlCachingPrerequisiteResolver(Ref<IUrlCacher> urlCacher) : urlCacher(std::move(urlCacher)) {}

    bool IsResolved(const IPrerequisite& prerequisite) override
    {
        // An empty identifier is never resolved, and Resolve returns at once for it without
        // reporting progress.
        return !prerequisite.GetIdentifier().empty() && urlCacher->IsCached(prerequisite.GetIdentifier());
    }

    Routine Resolve(Ref<IPrerequisite> prerequisite, std::function<void(float)> onProgress,
                    Ref<EnumeratorResult<bool>> result) override
    {
        if (prerequisite->GetIdentifier().empty())
            co_return;
        onProgress(0);
        co_yield urlCacher->Cache(prerequisite->GetIdentifier(), result);
        // Reported after a failed download too; only IsResolved tells whether the file is there.
        onProgress(1);
    }

private:
    Ref<IUrlCacher> urlCacher;
};

} // namespace

foundation::SystemBuilder UrlCachingSystemBuilder()
{
    return [](Ref<analytics::IAnalytics> analytics, Ref<IPrerequisites> prerequisites) {
        const auto factory = New<UrlCacherFactory>(analytics);
        prerequisites->RegisterResolver(New<UrlCachingPrerequisiteResolver>(factory->Create()),
                                        typeid(UrlCacherPrerequisite));
        // One factory object is published under both interfaces.
        return foundation::Publish<IUrlCacherFactory, IPrerequisitesUrlCacherFactory>(factory, factory);
    };
}

} // namespace fizzmere::content
