#pragma once

#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"

#include <filesystem>
#include <vector>

namespace fizzmere {
class Texture;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::content {

/// Downloads files once and keeps them in a folder of the cache. A file stays valid until it is deleted.
class IUrlCacher : public virtual Object
{
public:
    /// Only HTTPS. A failure is reported and leaves no file.
    virtual Routine Cache(std::string url, Ref<EnumeratorResult<bool>> success) = 0;

    virtual std::filesystem::path GetCachePath(const std::string& url) const = 0;
    virtual bool IsCached(const std::string& url) const = 0;
    virtual void Delete(const std::filesystem::path& path) = 0;
    virtual std::vector<std::filesystem::path> GetAllCached() const = 0;

    /// A texture of one pixel when the file is missing or is no picture.
    virtual Ref<Texture> LoadTextureFromCache(const std::string& url) const = 0;
};

class UrlCacher : public IUrlCacher
{
public:
    /// The domain names the folder.
    UrlCacher(Ref<analytics::IAnalytics> analytics, std::string domain);

    Routine Cache(std::string url, Ref<EnumeratorResult<bool>> success) override;
    std::filesystem::path GetCachePath(const std::string& url) const override;
    bool IsCached(const std::string& url) const override;
    void Delete(const std::filesystem::path& path) override;
    std::vector<std::filesystem::path> GetAllCached() const override;
    Ref<Texture> LoadTextureFromCache(const std::string& url) const override;

    static void RegisterEvents(TypeModule& module);

private:
    bool TryCacheFile(const std::string& url, std::string_view bytes) const;
    void ReportError(const std::string& url, std::string name, std::string message,
                     std::optional<std::string> exception = {}) const;

    Ref<analytics::IAnalytics> analytics;
    std::string domain;
    std::filesystem::path cachePath;
};

} // namespace fizzmere::content
