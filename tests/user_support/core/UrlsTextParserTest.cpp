/*
 * Checks how web addresses are found in message text, held in a collection and handed on for
 * opening. The parser turns each address it finds into an https one, and the collection accepts
 * nothing else, so what reaches the URL service from there has that prefix.
 */
#include "user_support/core/UrlsTextParser.h"

#include "platform/device/UrlOpener.h"

#include <gmock/gmock.h>

namespace fizzmere::user_support {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(UrlsTextParser, FindsAddressesAndOpensEveryOneAsHttps)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> urls;
    };
    // The cases pin down the edges of a match. A dot between two words is enough ("end.then"), a
    // full stop after a path stays in the address, and an opening bracket is kept while the
    // closing one is dropped. Addresses with a single space between them are all found.
    for (const Case& test : {
             Case{"Nothing to see here, no address at all", {}},
             Case{"Read http://example.com/faq?a=1&b=2 now", {"https://example.com/faq?a=1&b=2"}},
             Case{"See https://example.com/x", {"https://example.com/x"}},
             Case{"Go to www.example.org/help", {"https://www.example.org/help"}},
             Case{"A sentence end.then more", {"https://end.then"}},
             Case{"Look at example.com/faq. Thanks", {"https://example.com/faq."}},
             Case{"(example.com) and example.net here", {"https://(example.com", "https://example.net"}},
             Case{"https://my-game.example.com/faq", {"https://my-game.example.com/faq"}},
             Case{"ab.co cd.co ef.co", {"https://ab.co", "https://cd.co", "https://ef.co"}},
         })
    {
        const UrlCollection found = RegexUrlsTextParser().ParseFrom(test.text);
        EXPECT_EQ(found.Urls(), test.urls) << test.text;
        EXPECT_EQ(found.IsEmpty(), test.urls.empty());
        EXPECT_EQ(found.Count(), static_cast<int>(test.urls.size()));
    }
}

TEST(UrlsTextParser, ALongMessageEndsTheSearchInsteadOfRunningOn)
{
    // Grows to 180,026 characters, with 180,000 of them in one run without a space. The address
    // before that run still has to be returned.
    std::string text = "Start at example.com then ";
    for (int i = 0; i < 20000; ++i)
        text += "word.word";
    const UrlCollection found = RegexUrlsTextParser().ParseFrom(text);
    ASSERT_FALSE(found.IsEmpty());
    EXPECT_EQ(found.Urls().front(), "https://example.com");
}

TEST(UrlsTextParser, ACollectionRefusesAnAddressWithoutTheSecurePrefix)
{
    EXPECT_NO_THROW(UrlCollection({"https://example.com"}));
    try
    {
        // One bad entry refuses the whole collection, and the message names that entry and not the
        // valid one before it.
        UrlCollection({"https://example.com", "http://example.com"});
        ADD_FAILURE() << "nothing thrown";
    }
    catch (const InvalidUrlException& error)
    {
        EXPECT_STREQ(error.what(), "Url http://example.com is not valid.");
    }
}

TEST(UrlsTextParser, TheServiceHandsTheAddressToTheOpener)
{
    std::vector<std::string> opened;
    const EventToken token =
        platform::UrlOpener::Requested.Subscribe([&](const std::string& url) { opened.push_back(url); });
    EngineUrlService().Open("https://example.com/faq");
    // Requested is shared by the whole process and the handler refers to the local vector, so the
    // subscription must end before this test returns.
    platform::UrlOpener::Requested.Unsubscribe(token);
    EXPECT_THAT(opened, ElementsAre("https://example.com/faq"));
}

} // namespace
} // namespace fizzmere::user_support
