#pragma once

#include "foundation/boot/BootBaseWithBootstrapping.h"

namespace fizzmere::game {

/// The game's start-up. Its lists are in TypesToBoot.cpp and InitializationObjects.cpp, and the states in which it
/// creates the managers in ManagerRegistration.cpp.
class Boot : public foundation::BootBaseWithBootstrapping
{
public:
    /// How often LoadingProgress is called.
    static constexpr int LoadingStepCount = 15;

    std::vector<foundation::BuildResult> GetInitializationObjects() const override;
    std::vector<foundation::SystemBuilder> GetTypesToBoot() const override;

protected:
    void InitializeCrashReporter() override;
    Routine PreBoot() override;
    Routine RegisterManagers(Ref<foundation::ManagerRepository> repository,
                             Ref<foundation::IApplicationLifeCycleEvents> events) override;
    void BootCompleted() override;

    /// Whether the registration runs without giving frames back.
    virtual bool LoadInstantly() const { return false; }
    virtual Routine LoadingStarted();
    virtual void LoadingProgress() {}

    /// Runs when the registration ends, even if it failed.
    virtual void LoadingCompleted() {}

private:
    class ManagerRegistration;

    Routine RegisterManagersInternal(Ref<foundation::ManagerRepository> repository,
                                     Ref<foundation::IApplicationLifeCycleEvents> events);
    Routine ShowProgress();

    /// Owns whatever the registration made and did not put into the repository.
    Ref<ManagerRegistration> registration;
};

} // namespace fizzmere::game
