/*
 * Keeps the steps in progress, refuses one that repeats a consumer or nests too deep, and renders
 * the stack for error messages. The check on pushing and the chain use the same search by
 * consumer, so the chain starts where the cycle does.
 */
#include "foundation/di/ResolveStack.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::foundation::di {

namespace {

constexpr std::size_t MaxDepth = 100;

std::string NameOf(const Ref<Producer>& producer)
{
    return producer ? producer->Name() : "<unresolved>";
}

std::string Describe(const ResolveStep& step)
{
    const auto& [parameter, consumer] = step.injectionPoint;
    if (!consumer)
        return fmt::format("Resolving {}\n", NameOf(step.chosenProducer));
    return fmt::format("{} [{} {}] <-- {}\n", consumer->Name(), parameter.type->FullName(),
                       parameter.label.value_or(""), NameOf(step.chosenProducer));
}

} // namespace

void ResolveStack::Push(Ref<ResolveStep> step)
{
    const Ref<Producer>& consumer = step->injectionPoint.consumer;
    // A producer's needs are resolved one at a time, so meeting it as consumer again means that it
    // needs itself. If A and B need each other, the consumers are none, A, B, and the next A is
    // refused.
    if (FindConsumedBy(consumer) != steps.end())
        throw CyclicDependencyException(*this, consumer);
    // The size is taken before the push, so 100 steps in progress still admit one more.
    if (steps.size() > MaxDepth)
        throw Error(ErrorKind::Overflow, fmt::format("Dependency depth exceeded {}. Suspicious behavior.", MaxDepth));
    steps.push_back(std::move(step));
}

std::string ResolveStack::DumpStackForException() const
{
    std::string text = "--Resolve Stack--:\n";
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        text += Describe(**step);
    return text;
}

std::string ResolveStack::DumpChainFromDependant(const Ref<Producer>& dependant) const
{
    std::string text;
    // With consumers none, A, B and the dependant A, this starts at the second step and adds "A
    // --> B --> ".
    for (auto step = FindConsumedBy(dependant); step != steps.end(); ++step)
        text += NameOf((*step)->injectionPoint.consumer) + " --> ";
    return text + NameOf(dependant);
}

ResolveStack::Steps::const_iterator ResolveStack::FindConsumedBy(const Ref<Producer>& consumer) const
{
    return std::ranges::find_if(
        steps, [&](const Ref<ResolveStep>& step) { return step->injectionPoint.consumer == consumer; });
}

} // namespace fizzmere::foundation::di
