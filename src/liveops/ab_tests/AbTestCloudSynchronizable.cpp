/*
 * Runs the model's refresh as one synchronization step and gives an empty result once it ends.
 */
#include "liveops/ab_tests/AbTestCloudSynchronizable.h"

#include "liveops/ab_tests/AbTestModel.h"

namespace fizzmere::liveops::ab_tests {

Routine AbTestCloudSynchronizable::Synchronize(Ref<EnumeratorResult<Any>> result)
{
    co_yield model->RefreshAbTests();
    result->value = Any();
}

} // namespace fizzmere::liveops::ab_tests
