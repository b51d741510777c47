#include "runtime/tools/StringExtensions.h"

#include "core/Any.h"
#include "core/Error.h"
#include "core/crypto/Bytes.h"
#include "runtime/tools/AssetPathUtility.h"
#include "runtime/tools/Md5Utilities.h"
#include "runtime/tools/URLHelper.h"

#include <gmock/gmock.h>

namespace fizzmere::runtime {
namespace {

using namespace StringExtensions;
using testing::ElementsAre;
using testing::Optional;
using testing::Pair;

TEST(StringExtensions, JoinsUnescapesAndStrips)
{
    const Any values[] = {1, nullptr, "abcdef"};
    EXPECT_EQ(ToConcatenatedString(values), "1,,abcdef");
    EXPECT_EQ(ToConcatenatedString(values, 5), "1...");
    EXPECT_EQ(UnescapeUnicodeSequences(R"(\u0041é\ud83d\ude00\u12)"), "Aé😀\\u12");
    EXPECT_THROW(UnescapeUnicodeSequences(R"(\u00zz)"), Error);
    EXPECT_EQ(StringUtils::StripEmojis("a😀☺é"), "a☺é");
}

TEST(StringExtensions, ReadsAReceipt)
{
    EXPECT_THAT(Base64StringToDictionary(ToBase64("{\n\t\"a\" = \"x==\";\n\t\"b\" = \"2\";\n}")),
                Optional(ElementsAre(Pair("a", "x=="), Pair("b", "2"))));
    EXPECT_EQ(Base64StringToDictionary("abcde"), std::nullopt);
    EXPECT_THROW(Base64StringToDictionary(ToBase64("a=1;a=2")), Error);
    EXPECT_THROW(Base64StringToDictionary(ToBase64("a")), Error);
}

TEST(URLHelper, AnEscapedPlusStaysAPlus)
{
    EXPECT_THAT(URLHelper::ParseQueryParams("game://open?a=1+2&b&c=x%2By&d=5%&e=%41"),
                ElementsAre(Pair("a", "1 2"), Pair("b", ""), Pair("c", "x+y"), Pair("d", "5%"), Pair("e", "A")));
    EXPECT_THROW(URLHelper::ParseQueryParams("a=1&a=2"), Error);
}

TEST(Md5Utilities, HashesEachUnitOutsideAsciiAsAQuestionMark)
{
    EXPECT_EQ(Md5Utilities::CreateMd5(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Md5Utilities::CreateMd5("aé😀"), Md5Utilities::CreateMd5("a???"));
}

TEST(AssetPathUtility, CutsTheFirstResourcesFolderAndTheLastExtension)
{
    using namespace AssetPathUtility;
    EXPECT_EQ(AssetPathToResourcePath("Assets/Resources/A/Resources/B.x.asset"), "A/Resources/B.x");
    EXPECT_EQ(AssetPathToResourcePath("Assets/v1.2/Resources/Sounds/click"), "Sounds/click");
    EXPECT_EQ(AssetPathToUniqueIdentifier(R"(C:\Game\x.y.png)"), "C__Game_x.y");
}

} // namespace
} // namespace fizzmere::runtime
