#pragma once

#include "core/object/Ref.h"

#include <string>

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::crash::reporting {

class ICrashReporter;
class IEmbrace;
class PlatformAlertViewText;

/// Crash reporting starts twice: PreBootBuild, before anything else of the boot, so that a failure anywhere in it is
/// caught; then the builder of the boot list, which names the device, ends the start-up measurement at the boot's end
/// and sends the attachments of earlier crashes. Everything it makes lives to the end of the process.
class EmbraceSystemBuilder
{
public:
    /// Once, on the main thread.
    static Ref<ICrashReporter> PreBootBuild(PlatformAlertViewText platformAlertViewText, std::string gameId);

    /// Throws before PreBootBuild.
    static Ref<IEmbrace> GetIEmbrace();

    /// Publishes the ICrashReporter, the ICrashAttachmentDataProviderRegistry and the IEmbrace. It needs PreBootBuild.
    static foundation::SystemBuilder Builder();
};

} // namespace fizzmere::crash::reporting
