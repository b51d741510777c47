#pragma once

#include "core/routine/Routine.h"

#include <vector>

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::analytics {

/// One question that the player may have to answer.
class IPlayerConsent : public virtual Object
{
public:
    /// Higher is asked first.
    virtual int GetPriority() const = 0;
    virtual bool ShouldShow() const = 0;
    virtual Routine Show() = 0;
};

class IPlayerConsentRegistry : public virtual Object
{
public:
    virtual void AddConsent(Ref<IPlayerConsent> consent) = 0;
};

class IPlayerConsentsPresenter : public virtual Object
{
public:
    /// Shows the consents one after the other, asking each whether it applies only when its turn has come.
    virtual Routine Show() = 0;
};

class PlayerConsents : public IPlayerConsentRegistry, public IPlayerConsentsPresenter
{
public:
    void AddConsent(Ref<IPlayerConsent> consent) override;
    Routine Show() override;

private:
    std::vector<Ref<IPlayerConsent>> consents;
};

foundation::SystemBuilder PlayerConsentSystemBuilder();

} // namespace fizzmere::analytics
