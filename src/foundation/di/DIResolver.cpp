#include "foundation/di/DIResolver.h"

namespace fizzmere::foundation::di {

DIResolver::DIResolver(const DIConfiguration& configuration, Producers& producers, ProductCache& productCache)
    : producers(producers),
      recursiveResolver(configuration, producers, productCache, [this](const ResolveError& error) { Collect(error); })
{}

Any DIResolver::Resolve(const Type& type)
{
    return ExplicitResolve({type});
}

Any DIResolver::ResolveIntoDependantType(const Type& type, const Type& consumingType)
{
    const ProducerList& consumers = producers.FindProducers(consumingType);
    if (consumers.empty())
        throw Error(ErrorKind::Argument, "Nothing produces the consuming type " + consumingType.FullName());
    return ExplicitResolve({type, consumers.front()});
}

void DIResolver::BeginResolveBatch()
{
    if (errorBatch)
        throw Error("Cannot start a resolve batch within an existing batch.");
    errorBatch.emplace();
    ResolveBatchStarted.Raise();
}

void DIResolver::EndResolveBatch()
{
    if (!errorBatch)
        throw Error("No resolve batch to end.");
    if (std::vector<ResolveError> errors = CloseBatch(); !errors.empty())
        throw ResolveException(std::move(errors));
}

Any DIResolver::ExplicitResolve(const ConsumingInjection& injection)
{
    const auto resolve = [&] { return recursiveResolver.Resolve(injection)->GetInstance(*injection.parameter.type); };
    if (errorBatch)
        return resolve();

    BeginResolveBatch();
    Any instance;
    try
    {
        instance = resolve();
    }
    catch (...)
    {
        CloseBatch();
        throw;
    }
    EndResolveBatch();
    return instance;
}

void DIResolver::Collect(const ResolveError& error)
{
    if (!errorBatch)
        throw ResolveException({error});
    errorBatch->push_back(error);
}

std::vector<ResolveError> DIResolver::CloseBatch()
{
    ResolveBatchEnded.Raise();
    return std::exchange(errorBatch, std::nullopt).value();
}

} // namespace fizzmere::foundation::di
