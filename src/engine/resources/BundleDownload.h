#pragma once

#include "core/object/Ref.h"
#include "engine/AsyncOperation.h"

#include <cstdint>
#include <string>

namespace fizzmere {

class AssetBundle;
class HttpTransfer;

/// Gets a bundle by its address: from the game's package, from the cache, or else from its server into the cache.
/// Only the last takes time; the others are done from the start. Dropping the download cancels it. Main thread only.
///
/// The cache knows a bundle by its whole address and takes only sound ones. An entry that fails to load is deleted.
class BundleDownload : public AsyncOperation
{
public:
    explicit BundleDownload(std::string url);
    ~BundleDownload() override;

    static bool IsCached(std::string_view url);

    /// The "jar:file://" address of a bundle that ships with the game.
    static std::string PackagedUrl(std::string_view fileName);

    bool IsDone() const override;
    float Progress() const override;

    /// Blocks the frame until the download is done.
    void Wait() const;

    /// Why nothing arrived; empty when something did.
    const std::string& ErrorText() const { return outcome.error; }

    /// None after an error, and when what arrived is not a sound bundle.
    const Ref<AssetBundle>& Bundle() const { return outcome.bundle; }
    std::int64_t DownloadedBytes() const { return outcome.downloadedBytes; }

private:
    struct Outcome
    {
        Ref<AssetBundle> bundle;
        std::string error;
        std::int64_t downloadedBytes = 0;
    };

    static Outcome LoadPackaged(const std::string& url);
    static Outcome LoadCached(const std::string& url);
    static Outcome Receive(const HttpTransfer& transfer);

    // The poll that sees the transfer end turns it into the outcome.
    mutable Ref<HttpTransfer> transfer;
    mutable Outcome outcome;
};

} // namespace fizzmere
