#pragma once

#include "foundation/boot/BootBaseBasic.h"
#include "foundation/boot/ComposerEntitiesRepository.h"
#include "foundation/boot/ManagerRepository.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::foundation {

class AutomaticBootstrapper;
class IApplicationLifeCycleEvents;
class InjectionConfiguration;

/// A boot that composes all modules in its first step, lets the game register its managers over as many frames as it
/// likes, and then announces that the boot has completed.
class BootBaseWithBootstrapping : public BootBaseBasic
{
public:
    /// Objects and records that builders may ask for, each under the type that it has here.
    virtual std::vector<BuildResult> GetInitializationObjects() const = 0;

    /// In the order in which they are first tried.
    virtual std::vector<SystemBuilder> GetTypesToBoot() const = 0;

    /// What was published under exactly T. Throws when nothing was.
    template <class T>
    Held<T> GetBuildResult() const
    {
        return BuildResults().Get<T>();
    }

    /// Throws before the first step of the boot.
    const ComposerEntitiesRepository& BuildResults() const;

protected:
    Routine Boot() override;

    virtual void OnBootProgress(float /*progress*/) {}
    virtual void ConfigureInjection(InjectionConfiguration&) {}
    virtual Routine RegisterManagers(Ref<ManagerRepository> repository, Ref<IApplicationLifeCycleEvents> events) = 0;

    /// Registers the build result of the interface T, or the one whose type implements T, under T and under its class.
    template <class T>
    void RegisterInRepository()
    {
        const Ref<T> service = Cast<T>(FindResultToRegister(ResultType::Of<T>()));
        repository->RegisterAs<T>(service);
        repository->Register(service);
    }

private:
    void SetupAutomaticBootstrapper();
    Ref<Object> FindResultToRegister(const ResultType& type) const;
    void ReportBootResult(const IApplicationLifeCycleEvents& events) const;

    Ref<AutomaticBootstrapper> automaticBootstrapper;
    Ref<ManagerRepository> repository;
};

/// Describes the event that the boot sends each time it completes. The event's parameters are analytics' own, so the
/// event lives in the boot's source.
void AddBootResultEvent(TypeModule& module);

} // namespace fizzmere::foundation
