/*
 * Stands in for two services that the conversation screen uses: a URL cache that answers from a
 * folder on disk, and a user held in memory. A test prepares the folder or the public fields first
 * and reads the fields afterwards.
 */
#pragma once

#include "content/url_caching/UrlCacher.h"
#include "content/url_caching/UrlCaching.h"
#include "engine/storage/Folders.h"
#include "user_support/core/User.h"

namespace fizzmere::user_support {

/// Serves what a test put in the cache folder "support-test": a URL is cached once a file of its last part exists.
class FolderCacher : public content::IUrlCacher
{
public:
    // Fetches nothing. It waits a frame, as a real load would take time, and then reports whether
    // the file is there.
    Routine Cache(std::string url, Ref<EnumeratorResult<bool>> success) override
    {
        co_yield NextFrame;
        success->value = IsCached(url);
    }
    std::filesystem::path GetCachePath(const std::string& url) const override
    {
        // "a/b/pic.png" becomes "support-test/pic.png". Addresses with the same last part share
        // one file, and a text without a slash is used whole.
        return Folders::Cache() / "support-test" / url.substr(url.rfind('/') + 1);
    }
    bool IsCached(const std::string& url) const override { return std::filesystem::exists(GetCachePath(url)); }
    void Delete(const std::filesystem::path&) override {}
    std::vector<std::filesystem::path> GetAllCached() const override { return {}; }
    Ref<Texture> LoadTextureFromCache(const std::string&) const override { return nullptr; }
};

class FolderCacherFactory : public content::IUrlCacherFactory
{
public:
    Ref<content::IUrlCacher> Create(std::string domain) const override
    {
        // Create() is const, so the list it fills has to be mutable.
        domains.push_back(std::move(domain));
        return New<FolderCacher>();
    }
    mutable std::vector<std::string> domains;
};

/// Keeps everything in memory.
class NamedUser : public IUser
{
public:
    // Pass std::nullopt for a player who has not given a name yet.
    explicit NamedUser(std::optional<std::string> name = "Ada") : name(std::move(name)) {}

    std::optional<std::string> GetName() const override { return name; }
    void SetName(const std::optional<std::string>& value) override { name = value; }
    std::string GetEmail() const override { return ""; }
    void SetEmail(const std::string&) override {}
    std::optional<std::string> GetStoredMessage() const override { return stored; }
    void SetStoredMessage(const std::optional<std::string>& value) override { stored = value; }
    // The translation preference survives clearing.
    void Clear() override
    {
        name.reset();
        stored.reset();
    }
    bool GetPrefersTranslation() const override { return prefersTranslation; }
    void SetPrefersTranslation(bool value) override { prefersTranslation = value; }

    std::optional<std::string> name;
    std::optional<std::string> stored;
    bool prefersTranslation = true;
};

} // namespace fizzmere::user_support
