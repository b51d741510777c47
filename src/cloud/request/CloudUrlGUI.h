#pragma once

#include "engine/render/Overlay.h"

#include <string>

namespace fizzmere::cloud {

class PersistableCloudUrlCache;

/// Reminds a developer that the game talks to another server than its own.
class CloudUrlGUI : public Overlay
{
public:
    /// Adds one to the scene if the address has been replaced.
    static void ShowIfChanged(const PersistableCloudUrlCache& cache);

    std::string cloudUrl;

private:
    void Paint() override;
};

} // namespace fizzmere::cloud
