#pragma once

#include "core/Error.h"
#include "liveops/ab_tests/AbTestListenerRegistry.h"
#include "liveops/ab_tests/AbTestModel.h"
#include "runtime/json/JsonSerializer.h"

// Binds an A/B test's definition to the game feature that its groups configure.

namespace fizzmere::liveops::ab_tests {

/// Logs that the configuration of the test's group is not of its definition's metadata class.
void ReportUnreadableMetaData(const AbTest& test, const Error& error);

/// Binds one definition to one game feature. T is the definition's metadata class.
///
/// A concrete listener registers itself with the model at the end of its constructor, by RegisterWithModel, so that
/// the registry names the listener's own class if it refuses it.
template <class T>
class AbTestListener : public IAbTestListener
{
public:
    Ref<IAbTestDefinition> GetAbTestDefinition() const override { return definition; }
    bool IsTestActive() const override { return GetAbTest().has_value(); }

    /// The active test's group configuration as a T; none without an active test, and when the configuration
    /// cannot be read as a T, since it comes from the backend.
    std::optional<T> GetMetaData() const
    {
        const std::optional<AbTest> test = GetAbTest();
        if (!test || !test->group.metaData)
            return std::nullopt;
        try
        {
            return runtime::JsonSerializer::HashtableToObject<T>(Any(test->group.metaData));
        }
        catch (const Error& error)
        {
            ReportUnreadableMetaData(*test, error);
            return std::nullopt;
        }
    }

    /// Throws without an active test.
    void ReportTestConversionEvent()
    {
        const std::optional<AbTest> test = GetAbTest();
        if (!test)
            throw Error(ErrorKind::InvalidOperation, "Trying to report conversion for an Ab Test that is not active");
        Model()->ReportTestConversionEvent(*test, *this);
    }

protected:
    AbTestListener(Ref<IAbTestModel> abTestModel, Ref<IAbTestDefinition> definition)
        : abTestModel(abTestModel), definition(std::move(definition))
    {}

    void RegisterWithModel() { Model()->RegisterAbTestResponder(Ref(this)); }

    /// The listener's active test, if any.
    std::optional<AbTest> GetAbTest() const { return Model()->GetTestForResponder(*this); }

    Ref<IAbTestModel> Model() const { return abTestModel.Lock(); }

private:
    // The model's registry owns the listener.
    Weak<IAbTestModel> abTestModel;
    Ref<IAbTestDefinition> definition;
};

} // namespace fizzmere::liveops::ab_tests
