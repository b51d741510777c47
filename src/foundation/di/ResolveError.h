#pragma once

#include "core/Error.h"
#include "foundation/di/Producers.h"

#include <string>
#include <string_view>
#include <vector>

namespace fizzmere::foundation::di {

class ResolveStack;

/// A failure that does not end the request: it is collected, and reported with the others when the batch ends.
struct ResolveError
{
    static ResolveError MissingCandidates(const ConsumingInjection& injection, const ResolveStack& stack);
    static ResolveError Ambiguity(const ConsumingInjection& injection, const ProducerList& candidates,
                                  const ResolveStack& stack);
    static ResolveError Construction(const Producer& producer, const ResolveStack& stack, const std::exception& cause);
    static ResolveError ProductHavingNull(const Product& product, const WantedInjection& wanted,
                                          const ResolveStack& stack);

    std::string MessageWithStackDump() const { return message + "\n" + stackDump; }

    /// Such as "MissingCandidatesError".
    std::string_view name;
    std::string message;
    std::string stackDump;
};

/// Ends a batch in which errors were collected. Whatever was built in that batch stays built.
class ResolveException : public Error
{
public:
    explicit ResolveException(std::vector<ResolveError> errors);

    const std::vector<ResolveError>& Errors() const { return errors; }
    std::string_view Name() const override { return "ResolveException"; }

private:
    std::vector<ResolveError> errors;
};

class CyclicDependencyException : public Error
{
public:
    CyclicDependencyException(const ResolveStack& stack, const Ref<Producer>& dependant);

    std::string_view Name() const override { return "CyclicDependencyException"; }
};

/// The description of a builder does not tell what it builds, or how.
class ReflectionGatheringException : public Error
{
public:
    using Error::Error;

    std::string_view Name() const override { return "ReflectionGatheringException"; }
};

} // namespace fizzmere::foundation::di
