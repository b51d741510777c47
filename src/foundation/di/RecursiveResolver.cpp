/*
 * Resolves an injection point from a configured object or list, or else by choosing a producer and
 * building it after its own needs, through recursive calls. Each call has a step that lies on the
 * shared stack while it runs, which exposes cycles and gives errors their trace. The outcome for a
 * chosen producer goes into the shared cache, where later requests find it. Once the stack is
 * empty, systems that depend on newly built types are resolved too.
 */
#include "foundation/di/RecursiveResolver.h"

#include <algorithm>
#include <chrono>

namespace fizzmere::foundation::di {

namespace {

/// Of several candidates, the only one that is no plain class; otherwise none.
Ref<Producer> ChooseBuilderOverClassWithNoAmbiguity(const ProducerList& candidates)
{
    // One builder among two classes is chosen; with two builders, or with classes only, the count
    // is not 1 and the choice stays ambiguous.
    const auto isBuilder = [](const Ref<Producer>& producer) { return producer->Kind() != ProducerKind::Class; };
    return std::ranges::count_if(candidates, isBuilder) == 1 ? *std::ranges::find_if(candidates, isBuilder) : nullptr;
}

} // namespace

RecursiveResolver::RecursiveResolver(const DIConfiguration& configuration, Producers& producers,
                                     ProductCache& productCache, ErrorCollector collectError)
    : configuration(configuration),
      producers(producers),
      productCache(productCache),
      collectError(std::move(collectError))
{}

Ref<Product> RecursiveResolver::Resolve(const ConsumingInjection& injection)
{
    const auto step = New<ResolveStep>(injection);
    PreResolveStep.Raise(step);
    try
    {
        RunOnStack(step);
        // Dependants wait until the stack is empty: they are resolved without a consumer, and the
        // stack refuses a second such step as a cycle.
        if (stack.IsEmpty())
            ResolveDependantSystems();
    }
    catch (...)
    {
        // Types queued by the failed request must not carry over into the next one.
        if (stack.IsEmpty())
            enqueuedTypes.clear();
        PostResolveStep.Raise(step);
        throw;
    }
    PostResolveStep.Raise(step);

    // Nested calls have handed over their errors by now, so a cause reaches the collector before
    // the errors of the steps that needed it.
    std::ranges::for_each(step->errors, collectError);
    return step->result;
}

void RecursiveResolver::RunOnStack(const Ref<ResolveStep>& step)
{
    struct PopOnExit
    {
        ResolveStack& stack;
        ~PopOnExit() { stack.Pop(); }
    };

    stack.Push(step);
    // Made only after Push has succeeded: if Push throws, this step is not on the stack and a pop
    // would take off another.
    const PopOnExit pop{stack};
    step->result = FindOrBuild(*step);
}

Ref<Product> RecursiveResolver::FindOrBuild(ResolveStep& step)
{
    const ConsumingInjection& injection = step.injectionPoint;
    // Configuration goes before matching, and an object before a list. Both return ahead of the
    // cache, so a list is built anew for each injection point.
    if (const auto* object = configuration.Find<InstanceSpecification>(injection))
        return Product::CustomInstance(object->instanceToUse, *object->knownType);
    if (const auto* list = configuration.Find<TypeListSpecification>(injection))
        return Build(New<ListOfInstancesProducer>(*injection.parameter.type, list->typesToInject), step);

    Match(step);
    const Ref<Producer>& producer = step.chosenProducer;
    if (!producer)
        return Product::BadProduct();
    if (Ref<Product> cached = productCache.Find(*producer))
        return cached;

    // A failure is cached too, so that it is reported once and never tried again.
    Ref<Product> product = Build(producer, step);
    productCache.Add(*producer, product);
    // A failed construction has no producer set, so no dependants are queued for it.
    if (product->GetProducer())
        EnqueueTypesNeedingDependants(*producer);
    return product;
}

void RecursiveResolver::Match(ResolveStep& step)
{
    const ConsumingInjection& injection = step.injectionPoint;
    // A redirect changes only the type searched for; the injection point keeps its own, which
    // error messages name.
    const auto* redirect = configuration.Find<TypeSpecification>(injection);
    const ProducerList& candidates =
        producers.FindProducers(redirect ? *redirect->typeToUse : *injection.parameter.type);

    if (candidates.empty())
        step.errors.push_back(ResolveError::MissingCandidates(injection, stack));
    else if (candidates.size() == 1)
        step.chosenProducer = candidates.front();
    else if (Ref<Producer> builder = ChooseBuilderOverClassWithNoAmbiguity(candidates))
    {
        step.chosenProducer = std::move(builder);
        step.wasAutoSelected = true;
    }
    else
        step.errors.push_back(ResolveError::Ambiguity(injection, candidates, stack));
}

/// Constructs even when arguments are missing, so that one request reports as many errors as it can.
Ref<Product> RecursiveResolver::Build(const Ref<Producer>& producer, ResolveStep& step)
{
    std::vector<Any> arguments;
    for (const WantedInjection& needed : producer->InjectionsNeeded())
    {
        // This stays outside the try block below, so a cycle or excessive depth in a dependency
        // ends the whole request instead of becoming a construction error.
        const Ref<Product> supplier = Resolve({needed, producer});
        arguments.push_back(supplier->GetInstance(*needed.type));
        // Configured objects and failures already reported can be null, so they add no further
        // error here.
        if (arguments.back().IsNone() && !supplier->CanBeNull())
            step.errors.push_back(ResolveError::ProductHavingNull(*supplier, needed, stack));
    }

    const auto start = std::chrono::steady_clock::now();
    Ref<Product> product;
    try
    {
        product = producer->Construct(arguments);
        if (producer->Kind() != ProducerKind::ListOfInstances)
            product->SetProducer(producer);
    }
    catch (const std::exception& cause)
    {
        product = Product::BadProduct();
        step.errors.push_back(ResolveError::Construction(*producer, stack, cause));
    }
    // Covers Construct alone, as the arguments were resolved before the clock started, and is set
    // after a failure as well.
    step.constructionTime = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return product;
}

void RecursiveResolver::EnqueueTypesNeedingDependants(const Producer& built)
{
    for (const Type* type : configuration.TypesNeedingDependantSystems())
    {
        // Several producers built in one request may output the same type, which is queued once.
        if (built.FindMatchingOutput(*type) && std::ranges::find(enqueuedTypes, type) == enqueuedTypes.end())
            enqueuedTypes.push_back(type);
    }
}

void RecursiveResolver::ResolveDependantSystems()
{
    // Taking the queue leaves it empty for the calls below, each of which is outermost itself and
    // handles what it queues. This comes to an end because a producer queues types only when it is
    // first built.
    for (const Type* type : std::exchange(enqueuedTypes, {}))
    {
        for (const Ref<Producer>& dependant : producers.FindProducersInjectingType(*type))
        {
            // A dependant that is listed twice or was built earlier comes from the cache.
            if (dependant->GetAnatomy() == Anatomy::Composite)
                Resolve({dependant->ConstructingType()});
        }
    }
}

} // namespace fizzmere::foundation::di
