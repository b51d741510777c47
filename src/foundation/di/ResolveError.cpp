/*
 * Turns failures of a resolution into text, as error values to be collected or as exceptions. Each
 * factory renders the stack at once, since the steps are popped before the error is reported. The
 * collected errors are then joined into the message of one exception, which also keeps the list.
 */
#include "foundation/di/ResolveError.h"

#include "foundation/di/ResolveStack.h"

#include <fmt/format.h>

namespace fizzmere::foundation::di {

namespace {

constexpr std::string_view InitializationAdvice = "Check that it is initialized when constructed or built.";

std::string Summarize(const std::vector<ResolveError>& errors)
{
    // One error gives "1 Error in resolver:" and two give "2 Errors in resolver:", followed by the
    // name, message and stack dump of each.
    std::string text = fmt::format("{} {} in resolver:\n", errors.size(), errors.size() == 1 ? "Error" : "Errors");
    for (const ResolveError& error : errors)
        text += fmt::format("{}: {}\n", error.name, error.MessageWithStackDump());
    return text;
}

} // namespace

ResolveError ResolveError::MissingCandidates(const ConsumingInjection& injection, const ResolveStack& stack)
{
    // The failing step is still on the stack, so it heads the dump, with its producer shown as
    // unresolved.
    return {"MissingCandidatesError", "No candidates for " + injection.parameter.type->Name(),
            stack.DumpStackForException()};
}

ResolveError ResolveError::Ambiguity(const ConsumingInjection& injection, const ProducerList& candidates,
                                     const ResolveStack& stack)
{
    // A root request has no consumer, which leaves that name blank.
    std::string message =
        fmt::format("Multiple providers of {} wanted by {}: Possible candidates are:\n",
                    injection.parameter.type->Name(), injection.consumer ? injection.consumer->Name() : "");
    for (const Ref<Producer>& candidate : candidates)
        message += candidate->ConstructingType().FullName() + "\n";
    return {"AmbiguityError", std::move(message), stack.DumpStackForException()};
}

ResolveError ResolveError::Construction(const Producer& producer, const ResolveStack& stack,
                                        const std::exception& cause)
{
    // The cause becomes text here, so the error does not refer to the exception once its handler
    // has ended.
    return {"ConstructionError", fmt::format("Caught exception in {} :\n {}", producer.Name(), ToText(cause)),
            stack.DumpStackForException()};
}

ResolveError ResolveError::ProductHavingNull(const Product& product, const WantedInjection& wanted,
                                             const ResolveStack& stack)
{
    // The product may well hold an object, named here by its type, but none that fits the wanted
    // type.
    return {"ProductHavingNullError",
            fmt::format("{} is returning NULL when asked for {}. {}", product.GetTypeName(), wanted.type->Name(),
                        InitializationAdvice),
            stack.DumpStackForException()};
}

// The base is initialized before the member, so the summary reads the list before it is moved.
ResolveException::ResolveException(std::vector<ResolveError> errors)
    : Error(Summarize(errors)), errors(std::move(errors))
{}

// The chain shows the cycle alone; the dump after it also has the steps that led there.
CyclicDependencyException::CyclicDependencyException(const ResolveStack& stack, const Ref<Producer>& dependant)
    : Error(stack.DumpChainFromDependant(dependant) + "\n" + stack.DumpStackForException())
{}

} // namespace fizzmere::foundation::di
