#pragma once

#include "core/math/Color.h"
#include "core/routine/Routine.h"
#include "engine/scene/Component.h"

namespace fizzmere::foundation {

/// The program's first entry. Creating it applies the process-wide settings and queues the boot on a pooled fiber,
/// which runs PreBoot, Boot and BootCompleted one after the other from the next frame on.
class BootBaseBasic : public Component
{
public:
    static void Describe(TypeBuilder<BootBaseBasic>& type);

protected:
    virtual void SetApplicationProperties();

    /// Runs before anything else.
    virtual void InitializeCrashReporter() = 0;
    virtual Routine PreBoot();
    virtual Routine Boot() = 0;
    virtual void BootCompleted() = 0;

private:
    void OnCreated() override;
    Routine InternalBoot();

    Color splashScreenBackgroundColor;
};

} // namespace fizzmere::foundation
