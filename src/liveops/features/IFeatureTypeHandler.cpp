/*
 * Carries the manager's calls to a handler and keeps a handler's exceptions away from the manager.
 * The factories, merges and notices run through Guarded, which logs a failure and returns an empty
 * result. Factories and merges first pass through Typed to reach the untyped contract, while the
 * notices use the base interface directly. The class lookup at the end is not guarded, so its
 * errors reach the caller.
 */
#include "liveops/features/IFeatureTypeHandler.h"

#include "core/Error.h"
#include "liveops/features/LogCategory.h"

#include <fmt/format.h>

namespace fizzmere::liveops::FeatureHandlerInvokers {

namespace {

IUntypedFeatureTypeHandler& Typed(const Ref<IFeatureTypeHandler>& handler)
{
    return *Cast<IUntypedFeatureTypeHandler>(handler);
}

/// Runs a handler's call; what it throws is logged and swallowed.
template <class Call>
auto Guarded(const Ref<IFeatureTypeHandler>& handler, std::string_view operation, Call call) -> decltype(call())
{
    // Only std::exception and its subclasses are caught; an object of another type thrown by a
    // handler passes through.
    try
    {
        return call();
    }
    catch (const std::exception& error)
    {
        // The null check keeps the logging itself from calling FeatureType() on a missing handler.
        runtime::Log::Error(FeatureManagerLog, [&] {
            return fmt::format("{} of {} failed: {}", operation, handler ? handler->FeatureType() : "null",
                               error.what());
        });
        // A value-initialized result: an empty Ref for the factories, and for the merges and
        // notices, which return void, simply a valid return expression.
        return decltype(call())();
    }
}

} // namespace

// The cast sits inside the guarded call, so a handler without the typed contract also gives none.
// Callers must check the result.
Ref<FeatureInstanceCustomData> NewFeatureInstanceCustomData(const Ref<IFeatureTypeHandler>& handler,
                                                            const Ref<FeatureData>& feature)
{
    return Guarded(handler, "NewFeatureInstanceCustomData",
                   [&] { return Typed(handler).NewUntypedFeatureInstanceCustomData(feature); });
}

Ref<FeatureTypeCustomData> NewFeatureTypeCustomData(const Ref<IFeatureTypeHandler>& handler)
{
    return Guarded(handler, "NewFeatureTypeCustomData",
                   [&] { return Typed(handler).NewUntypedFeatureTypeCustomData(); });
}

// Objects of a wrong class fail in the casts, before the handler writes to `toMerge`. If the
// handler itself throws midway, the fields written so far remain, and the caller learns of it only
// from the log.
void MergeFeatureInstanceStates(const Ref<IFeatureTypeHandler>& handler, const Ref<FeatureInstanceCustomData>& toMerge,
                                const Ref<FeatureInstanceCustomData>& current,
                                const Ref<FeatureInstanceCustomData>& cloud)
{
    Guarded(handler, "MergeFeatureInstanceStates",
            [&] { Typed(handler).MergeUntypedFeatureInstanceStates(toMerge, current, cloud); });
}

void MergeFeatureTypeState(const Ref<IFeatureTypeHandler>& handler, const Ref<FeatureTypeCustomData>& toMerge,
                           const Ref<FeatureTypeCustomData>& current, const Ref<FeatureTypeCustomData>& cloud)
{
    Guarded(handler, "MergeFeatureTypeState",
            [&] { Typed(handler).MergeUntypedFeatureTypeState(toMerge, current, cloud); });
}

void FeatureRemovedFromDashboard(const Ref<IFeatureTypeHandler>& handler,
                                 const Ref<ActivatedFeatureInstanceData>& instance)
{
    Guarded(handler, "FeatureRemovedFromDashboard", [&] { handler->FeatureRemovedFromDashboard(instance); });
}

void FadeToBlack(const Ref<IFeatureTypeHandler>& handler)
{
    Guarded(handler, "FadeToBlack", [&] { handler->FadeToBlack(); });
}

const Type& GetTypeOfFeatureHandlerGeneric(const Ref<IFeatureTypeHandler>& handler, const Type& base)
{
    const IUntypedFeatureTypeHandler& typed = Typed(handler);
    // The order decides when several classes fit. For FeatureMetaData as `base`, the instance
    // class is tested first and normally fails, then the metadata class matches and is returned.
    for (const Type* type : {&typed.InstanceCustomDataClass(), &typed.MetaDataClass(), &typed.TypeCustomDataClass()})
        if (type->IsAssignableTo(base))
            return *type;
    throw Error(ErrorKind::InvalidOperation,
                fmt::format("FeatureHandler {} does not implement type {}", handler->ToString(), base.FullName()));
}

} // namespace fizzmere::liveops::FeatureHandlerInvokers
