#include "foundation/di/DIContainer.h"

#include "core/types/TypeRegistry.h"
#include "foundation/di/TypeEnumerator.h"

namespace fizzmere::foundation::di {

DIContainer::DIContainer() : DIContainer(TypeEnumerator::Default().Enumerate(TypeRegistry::Global())) {}

DIContainer::DIContainer(const std::vector<const Type*>& types, const std::vector<ProducerCreator>& creators)
    : producers(types, creators)
{}

std::string DIReporter::PrintListOfRemainingSystemBuildersNotBooted(const DIContainer& container)
{
    std::string report;
    for (const Ref<Producer>& producer : container.GetProducers().GetAllProducers())
    {
        const Ref<Product> product = container.GetProductCache().Find(*producer);
        const bool isBuilt = product && product->GetProducer();
        if (producer->GetAnatomy() == Anatomy::Composite && !isBuilt)
            report += "\n" + producer->ConstructingType().FullName();
    }
    return report;
}

} // namespace fizzmere::foundation::di
