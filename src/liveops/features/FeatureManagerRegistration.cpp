// How the game hands the manager its feature handlers: all at once, after the built-in dummy handler.

#include "core/Error.h"
#include "liveops/features/DummyFeatureHandler.h"
#include "liveops/features/FeatureManager.h"

namespace fizzmere::liveops {

// A null handler throws, and a handler that is already registered is ignored.
void FeatureManager::RegisterFeatureHandler(const Handler& handler)
{
    if (!handler)
        throw Error(ErrorKind::ArgumentNull, "featureTypeHandler");
    if (IsRegistered(handler))
        return;
    featureHandlers.push_back(handler);
    const Ref<FeatureManagerPersistableState> state = State();
    // An existing record is kept, so the stored instances of the type survive the start. A missing
    // one is created before the upgrade below asks for the type's record.
    if (!state->featureTypeDatas.contains(handler->FeatureType()))
        state->featureTypeDatas[handler->FeatureType()] =
            New<FeatureTypeData>(FeatureHandlerInvokers::NewFeatureTypeCustomData(handler));
    UpgradeOutdatedMetaData(handler);
}

void FeatureManager::RegisterFeatureHandlers(const std::vector<Handler>& handlers)
{
    if (featureHandlerRegistrationCompleted)
        throw Error(ErrorKind::InvalidOperation, "RegisterFeatureHandlers can only be invoked once. Please registerall "
                                                 "IFeatureTypeHandlers in one invocation");
    RegisterFeatureHandler(New<DummyFeatureHandler>(this));
    for (const Handler& handler : handlers)
        RegisterFeatureHandler(handler);
    featureHandlerRegistrationCompleted = true;
    // The repair waits until all handlers are in, because it skips types without one and searches
    // the whole list for the handler of a misfiled instance.
    FeatureManagerPersistableState::CleanStateIfInvalid(*State());
}

} // namespace fizzmere::liveops
