#pragma once

#include "core/object/Ref.h"

#include <string>

// Opens the app store at a game's page, or at the page where the player rates this one.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::runtime {

class IStoreLauncher : public virtual Object
{
public:
    virtual void OpenCurrentStore() = 0;
    virtual void OpenStoreForGameId(const std::string& customGameId) = 0;

    /// Opens the plain store page where the store has no review page.
    virtual void OpenStoreForUserReview() = 0;
};

/// Opens a store's pages by their links.
class BaseStoreLauncher : public IStoreLauncher
{
public:
    void OpenCurrentStore() override;
    void OpenStoreForGameId(const std::string& customGameId) override;
    void OpenStoreForUserReview() override;

protected:
    BaseStoreLauncher(std::string gameId, std::string urlPrefix, std::string reviewUrlSuffix = {});

private:
    void OpenUrlPrefix(const std::string& urlSuffix) const;

    std::string gameId;
    std::string urlPrefix;
    std::string reviewUrlSuffix;
};

class StoreLauncherGooglePlay : public BaseStoreLauncher
{
public:
    explicit StoreLauncherGooglePlay(std::string gameId);
};

class StoreLauncherIosAppstore : public BaseStoreLauncher
{
public:
    explicit StoreLauncherIosAppstore(std::string gameId);
};

/// For a build that belongs to no store.
class NullStoreLauncher : public IStoreLauncher
{
public:
    void OpenCurrentStore() override;
    void OpenStoreForGameId(const std::string&) override { OpenCurrentStore(); }
    void OpenStoreForUserReview() override { OpenCurrentStore(); }
};

/// The launcher for this build's store and the app's own package.
Ref<IStoreLauncher> GetPlatformStoreLauncher();

foundation::SystemBuilder AppStoreLauncherSystemBuilder();

} // namespace fizzmere::runtime
