/*
 * Checks digests, Base64, gzip, sealed texts and Guids through their public functions, either
 * against fixed expected texts or by a round trip. Decoders and openers report bad input through
 * an empty result, so the negative cases test for that and not for an exception. Sealing and Guid
 * creation give a new result on each call, so their tests compare results with each other instead
 * of with constants.
 */
#include "core/crypto/Bytes.h"
#include "core/crypto/Cipher.h"
#include "core/crypto/Guid.h"
#include "core/crypto/Gzip.h"
#include "core/crypto/Hash.h"
#include "core/crypto/RepeatableGuids.h"

#include <gmock/gmock.h>

#include <thread>

namespace fizzmere {
namespace {

TEST(Hash, MatchesThePublishedVectors)
{
    EXPECT_EQ(ToHex(Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ToHex(Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(ToHex(HmacSha256({}, {})), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

// Each thread signs with a context of its own that it keys anew for every signature, so a key must never linger.
TEST(Hash, SignsWithEachCallsOwnKeyOnEveryThread)
{
    // HMAC-SHA256 hashes a key longer than its 64-byte block before use, so 131 bytes take another
    // path than the four of "Jefe".
    const std::string longKey(131, '\xaa');
    // Each round goes from a short key to a long one to an empty one, so bytes left over from the
    // previous key would change the next code.
    const auto signAll = [&longKey] {
        std::vector<std::string> codes;
        for (int round = 0; round < 3; ++round)
        {
            codes.push_back(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")));
            codes.push_back(ToHex(HmacSha256(longKey, "Test Using Larger Than Block-Size Key - Hash Key First")));
            codes.push_back(ToHex(HmacSha256({}, {})));
        }
        return codes;
    };
    std::vector<std::string> onAnother;
    // The join comes before onAnother is read, so the two threads never touch it at once.
    std::thread([&] { onAnother = signAll(); }).join();
    const std::vector<std::string> here = signAll();
    EXPECT_EQ(here, onAnother);
    ASSERT_EQ(here.size(), 9u);
    // Three codes a round put the second round's short key at index 3, right after an empty key,
    // and the third round's long key at 2 * 3 + 1 = 7.
    EXPECT_EQ(here[3], "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(here[7], "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    EXPECT_EQ(here[8], "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(Base64, RoundTripsAndRejectsDamage)
{
    // One, two and three bytes cover two, one and no padding signs. FB FF FE splits into the
    // six-bit values 62, 63, 63, 62, the two for which the URL alphabet has other characters.
    for (const auto& [bytes, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\xFB\xFF\xFE", "+//+"}})
    {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text), bytes);
        EXPECT_EQ(FromBase64Url(ToBase64Url(bytes)), bytes);
    }
    EXPECT_EQ(FromBase64("Zm\n8="), "fo");
    // In turn: padding left out, too much padding, data after padding, a foreign character, a
    // second text after the padded end, and the URL alphabet's '-' in ordinary Base64.
    for (const char* text : {"Zg", "Z===", "Zg=a", "Z!g=", "Zg==Zg==", "Zm9v----"})
        EXPECT_EQ(FromBase64(text), std::nullopt) << text;
}

TEST(Gzip, RoundTripsAndRejectsCutOrOversizedData)
{
    // Random bytes hardly shrink and a run of one letter shrinks a lot, so one stream holds both
    // extremes.
    const std::string bytes = SecureRandomBytes(100'000) + std::string(200'000, 'a');
    const std::string packed = Gzip(bytes);
    EXPECT_TRUE(packed.starts_with("\x1F\x8B"));
    EXPECT_TRUE(Gunzip(packed) == bytes);
    // The last byte belongs to the gzip trailer, so even a text whose packed data is complete must
    // be refused.
    EXPECT_FALSE(Gunzip(packed.substr(0, packed.size() - 1)));
    // The second argument limits the unpacked size: 299,999 is one byte too few for these 300,000.
    EXPECT_FALSE(Gunzip(packed, bytes.size() - 1));
    EXPECT_EQ(Gunzip(Gzip("")), "");
}

TEST(Cipher, ASealedTextOpensOnlyUnchangedAndWithItsKey)
{
    const std::string key = SecureRandomBytes(sealKeySize);
    const std::string sealed = Seal(key, "secret");
    EXPECT_NE(sealed, Seal(key, "secret"));
    EXPECT_EQ(Unseal(key, sealed), "secret");
    EXPECT_FALSE(Unseal(Sha256("another"), sealed));
    EXPECT_FALSE(Unseal(key, "short"));
    // Flipping one bit in each byte in turn shows that no part of the sealed text can change
    // unnoticed.
    for (std::size_t i = 0; i < sealed.size(); ++i)
    {
        std::string changed = sealed;
        changed[i] ^= 1;
        EXPECT_FALSE(Unseal(key, changed)) << i;
    }
}

TEST(Guid, ASeedRepeatsItsOwnSequence)
{
    // The braces evaluate their elements from left to right, so index 0 is the first Guid after
    // seeding.
    const auto firstTwo = [](std::string seed) {
        MakeGuidsRepeatable(std::move(seed));
        return std::array{Guid::NewGuid(), Guid::NewGuid()};
    };
    const auto guids = firstTwo("a");
    EXPECT_NE(guids[0], guids[1]);
    EXPECT_EQ(firstTwo("a"), guids);
    EXPECT_NE(firstTwo("b")[0], guids[0]);
}

TEST(Guid, IsRandomAndReadsItsOwnText)
{
    const Guid guid = Guid::NewGuid();
    // The fixed 4 and the choice of 8, 9, a or b are the version and variant marks of a random
    // Guid.
    EXPECT_THAT(guid.ToString(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_EQ(Guid::TryParse(guid.ToString()), guid);
    EXPECT_NE(Guid::NewGuid(), guid);
    EXPECT_FALSE(Guid::TryParse("1234"));
}

} // namespace
} // namespace fizzmere
