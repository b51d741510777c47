#pragma once

#include "foundation/di/ResolveStack.h"

#include <chrono>
#include <deque>
#include <list>
#include <vector>

// Records how a container resolved what it was asked for, for developers.

namespace fizzmere::foundation::di {

class DIResolver;

// The pointers in these records are valid as long as the debug data that they come from. Times are milliseconds.

struct ProducerDebugData
{
    Ref<Producer> producer;
    bool resolvedImplicitly = false;
    bool resolvedExplicitly = false;
    double constructionTime = 0;
    std::vector<const ProducerDebugData*> dependencies;
    std::vector<const ProducerDebugData*> consumers;
};

struct ResolveStepDebugData
{
    /// Empty for the root, whose time is that of the last batch.
    Ref<ResolveStep> step;
    double resolveTime = 0;
    const ProducerDebugData* producerDebugData = nullptr;
    ResolveStepDebugData* parent = nullptr;
    std::list<ResolveStepDebugData> children;
};

class IDIDebugData : public virtual Object
{
public:
    virtual const ResolveStepDebugData* Root() const = 0;
    virtual std::vector<const ProducerDebugData*> GetProducerMetrics() const = 0;
};

class EmptyDebugData : public IDIDebugData
{
public:
    const ResolveStepDebugData* Root() const override { return nullptr; }
    std::vector<const ProducerDebugData*> GetProducerMetrics() const override { return {}; }
};

/// Records every step of a resolver, for as long as someone keeps it.
class DebugDataBuilder : public IDIDebugData
{
public:
    explicit DebugDataBuilder(DIResolver& resolver);

    const ResolveStepDebugData* Root() const override { return &root; }
    std::vector<const ProducerDebugData*> GetProducerMetrics() const override;

private:
    using TimePoint = std::chrono::steady_clock::time_point;

    void PreResolve(const Ref<ResolveStep>& step);
    void PostResolve(const Ref<ResolveStep>& step);
    void RecordProducer(ResolveStepDebugData& node);
    ProducerDebugData& MetricsOf(const Ref<Producer>& producer);

    ResolveStepDebugData root;
    ResolveStepDebugData* topInStack = &root;
    TimePoint batchStart;
    std::vector<TimePoint> stepStarts;
    std::deque<ProducerDebugData> metrics;
};

namespace NodeTraverser {

class IVisitor
{
public:
    virtual ~IVisitor() = default;
    virtual void Enter(const ResolveStepDebugData& node) = 0;
    virtual void Leave(const ResolveStepDebugData& node) = 0;
};

/// Visits every recorded step, depth first, but not the root.
void TraverseDependencies(const DebugDataBuilder& graph, IVisitor& visitor);

} // namespace NodeTraverser

} // namespace fizzmere::foundation::di
