#include "liveops/ab_tests/ChangeUtility.h"

#include <algorithm>

namespace fizzmere::liveops::ab_tests {

namespace {

/// Those of `from` whose id is in none of `others`.
template <class Test, class Id>
std::vector<Test> Missing(const std::vector<Test>& from, const std::vector<Test>& others, Id Test::* id)
{
    std::vector<Test> missing;
    for (const Test& test : from)
    {
        if (std::ranges::find(others, test.*id, id) == others.end())
            missing.push_back(test);
    }
    return missing;
}

} // namespace

std::vector<AbTest> ChangeUtility::GetNewTests(const std::vector<AbTest>& activeTests,
                                               const std::vector<AbTest>& cloudTests) const
{
    return Missing(cloudTests, activeTests, &AbTest::id);
}

std::vector<AbTest> ChangeUtility::GetEndedTests(const std::vector<AbTest>& activeTests,
                                                 const std::vector<AbTest>& cloudTests) const
{
    return Missing(activeTests, cloudTests, &AbTest::id);
}

std::vector<AbServerTest> ChangeUtility::GetNewServerTests(const std::vector<AbServerTest>& activeTests,
                                                           const std::vector<AbServerTest>& cloudTests) const
{
    return Missing(cloudTests, activeTests, &AbServerTest::abTestId);
}

std::vector<AbServerTest> ChangeUtility::GetEndedServerTests(const std::vector<AbServerTest>& activeTests,
                                                             const std::vector<AbServerTest>& cloudTests,
                                                             const std::string& endPoint) const
{
    std::vector<AbServerTest> ofEndPoint;
    std::ranges::copy_if(activeTests, std::back_inserter(ofEndPoint),
                         [&](const AbServerTest& test) { return test.endPointUrl == endPoint; });
    return Missing(ofEndPoint, cloudTests, &AbServerTest::abTestId);
}

} // namespace fizzmere::liveops::ab_tests
