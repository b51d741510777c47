#pragma once

#include "liveops/ab_tests/AbTest.h"

namespace fizzmere::liveops::ab_tests {

/// Differences between the tests that the game holds and those that the backend lists, by exact ids. Each result
/// keeps the order of the list it is taken from.
class IChangeUtility : public virtual Object
{
public:
    /// The cloud tests that no active test has the id of.
    virtual std::vector<AbTest> GetNewTests(const std::vector<AbTest>& activeTests,
                                            const std::vector<AbTest>& cloudTests) const = 0;

    /// The active tests that no cloud test has the id of.
    virtual std::vector<AbTest> GetEndedTests(const std::vector<AbTest>& activeTests,
                                              const std::vector<AbTest>& cloudTests) const = 0;

    /// The cloud tests that no stored test has the id of, whatever endpoint brought the stored one.
    virtual std::vector<AbServerTest> GetNewServerTests(const std::vector<AbServerTest>& activeTests,
                                                        const std::vector<AbServerTest>& cloudTests) const = 0;

    /// The stored tests of the endpoint that no cloud test has the id of.
    virtual std::vector<AbServerTest> GetEndedServerTests(const std::vector<AbServerTest>& activeTests,
                                                          const std::vector<AbServerTest>& cloudTests,
                                                          const std::string& endPoint) const = 0;
};

class ChangeUtility : public IChangeUtility
{
public:
    std::vector<AbTest> GetNewTests(const std::vector<AbTest>& activeTests,
                                    const std::vector<AbTest>& cloudTests) const override;
    std::vector<AbTest> GetEndedTests(const std::vector<AbTest>& activeTests,
                                      const std::vector<AbTest>& cloudTests) const override;
    std::vector<AbServerTest> GetNewServerTests(const std::vector<AbServerTest>& activeTests,
                                                const std::vector<AbServerTest>& cloudTests) const override;
    std::vector<AbServerTest> GetEndedServerTests(const std::vector<AbServerTest>& activeTests,
                                                  const std::vector<AbServerTest>& cloudTests,
                                                  const std::string& endPoint) const override;
};

} // namespace fizzmere::liveops::ab_tests
