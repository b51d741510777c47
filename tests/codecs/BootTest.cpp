#include "accounts/external/ExternalAccountRepository.h"
#include "runtime/json/JsonSerializer.h"
#include "tests/support/BootedGameTest.h"

namespace fizzmere::codecs {
namespace {

using CodecsAtBoot = BootedGameTest;

TEST_F(CodecsAtBoot, TheBootRegistersTheCodecs)
{
    // "aLxrfdp" has the hash of "Enabled", which only the codecs take for it.
    const std::string text = R"([{"AccountType":"google","aLxrfdp":true}])";
    using Accounts = std::vector<accounts::AccountTypeConfiguration>;
    EXPECT_FALSE(runtime::JsonSerializer::Decode<Accounts>(text).value().at(0).enabled);

    BootGame();
    EXPECT_TRUE(runtime::JsonSerializer::Decode<Accounts>(text).value().at(0).enabled);
}

} // namespace
} // namespace fizzmere::codecs
