#include "foundation/di/DebugData.h"

#include "foundation/di/DIResolver.h"

#include <algorithm>

namespace fizzmere::foundation::di {

namespace {

using std::chrono::steady_clock;

double MillisecondsSince(steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(steady_clock::now() - start).count();
}

void Link(ProducerDebugData& consumer, ProducerDebugData& dependency)
{
    if (std::ranges::find(consumer.dependencies, &dependency) != consumer.dependencies.end())
        return;
    consumer.dependencies.push_back(&dependency);
    dependency.consumers.push_back(&consumer);
}

void VisitChildren(const ResolveStepDebugData& node, NodeTraverser::IVisitor& visitor)
{
    for (const ResolveStepDebugData& child : node.children)
    {
        visitor.Enter(child);
        VisitChildren(child, visitor);
        visitor.Leave(child);
    }
}

} // namespace

DebugDataBuilder::DebugDataBuilder(DIResolver& resolver)
{
    resolver.GetRecursiveResolver().PreResolveStep.Subscribe(this, &DebugDataBuilder::PreResolve);
    resolver.GetRecursiveResolver().PostResolveStep.Subscribe(this, &DebugDataBuilder::PostResolve);
    resolver.ResolveBatchStarted.Subscribe(this, [this] { batchStart = steady_clock::now(); });
    resolver.ResolveBatchEnded.Subscribe(this, [this] { root.resolveTime = MillisecondsSince(batchStart); });
}

std::vector<const ProducerDebugData*> DebugDataBuilder::GetProducerMetrics() const
{
    std::vector<const ProducerDebugData*> records;
    for (const ProducerDebugData& record : metrics)
        records.push_back(&record);
    return records;
}

void DebugDataBuilder::PreResolve(const Ref<ResolveStep>& step)
{
    topInStack->children.push_back({.step = step, .parent = topInStack});
    topInStack = &topInStack->children.back();
    stepStarts.push_back(steady_clock::now());
}

void DebugDataBuilder::PostResolve(const Ref<ResolveStep>& step)
{
    ResolveStepDebugData& node = *topInStack;
    if (node.step != step)
        return; // It began before the recording did.

    node.resolveTime = MillisecondsSince(stepStarts.back());
    stepStarts.pop_back();
    topInStack = node.parent;
    if (step->result && step->result->GetProducer())
        RecordProducer(node);
}

void DebugDataBuilder::RecordProducer(ResolveStepDebugData& node)
{
    const ResolveStep& step = *node.step;
    ProducerDebugData& record = MetricsOf(step.result->GetProducer());
    (node.parent == &root ? record.resolvedExplicitly : record.resolvedImplicitly) = true;
    record.constructionTime = step.constructionTime.value_or(record.constructionTime);
    node.producerDebugData = &record;
    if (step.injectionPoint.consumer)
        Link(MetricsOf(step.injectionPoint.consumer), record);
}

ProducerDebugData& DebugDataBuilder::MetricsOf(const Ref<Producer>& producer)
{
    const auto found = std::ranges::find(metrics, producer, &ProducerDebugData::producer);
    return found != metrics.end() ? *found : metrics.emplace_back(producer);
}

void NodeTraverser::TraverseDependencies(const DebugDataBuilder& graph, IVisitor& visitor)
{
    VisitChildren(*graph.Root(), visitor);
}

} // namespace fizzmere::foundation::di
