/*
 * Describes a set of small types to the registry and checks how they turn into JSON and back. Most
 * rows decode a text, encode the result again and compare it with the expected text, so one row
 * covers both directions. Other tests look at error messages, type ids for derived classes,
 * callbacks, override codecs and use from several threads. The type descriptions are global and
 * made once for the suite, and an override codec is global too, so its test has to remove it
 * again.
 */
#include "runtime/json/JsonSerializer.h"

#include "core/math/Color.h"
#include "core/time/DateTime.h"
#include "core/types/TypeRegistry.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonException.h"
#include "runtime/json/MiniJSONValue.h"
#include "runtime/json/OverrideMethods.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Reencoded.h"

#include <thread>

namespace fizzmere::runtime {
namespace {

using testing::StartsWith;
using testing::ThrowsMessage;

enum class Size
{
    Small,
    Large,
};
// Has a member named Unknown, which takes in names that match no member.
enum class Tier
{
    Gold,
    Unknown,
};
// Registered as flags, so the sum 3 of Left and Right is kept although no member has that value.
enum class Sides
{
    Left = 1,
    Right = 2,
};

struct Prize
{
    std::string item = "Coin";
    int amount = 1;
};

// The optional members differ in what happens to them when empty. By default an empty name or
// extra is left out and empty keys are written as null, whereas shown and hidden carry an explicit
// option.
struct Chest
{
    std::optional<std::string> name;
    std::optional<std::vector<int>> keys;
    std::optional<int> shown;
    std::optional<std::vector<int>> hidden;
    // Differs from the defaults of Prize itself, which reveals whether a decoded chest kept this
    // value or received a new prize.
    Prize prize{"Life", 5};
    std::vector<Chest> inner;
    Ref<JsonMap> extra;
};

struct Price : virtual Object
{
    int Discount() const { return discount; }
    void SetDiscount(int value) { discount = value; }
    int discount = 0;
};
struct CoinPrice : Price
{
    int coins = 0;
};
struct UnmarkedPrice : Price
{};
struct UncheckedPrice : Price
{
    int extra = 0;
};

// Notes the callbacks in the order they run. The word "early" would show that PostDeserialize came
// before price was filled in. The member calls is not described to the registry and so does not
// appear in the JSON.
struct Offer : IJsonSerializationCallback
{
    void PreSerialize() override { calls += "pre "; }
    void PostDeserialize() override { calls += price ? "post " : "early "; }
    Ref<Price> price;
    std::string calls;
};

struct Clash
{
    int a = 0;
};

// Both directions give results that the ordinary conversion would not, a plain text and an
// UnmarkedPrice, so a test can tell when the codec was used.
struct PriceCodec : IOverrideMethodsContainer
{
    const EncodeMethods& Encoders() const override { return encoders; }
    const DecodeMethods& Decoders() const override { return decoders; }

    EncodeMethods encoders{{&TypeOf<Price>(), [](ValueRef) { return Any("codec"); }}};
    DecodeMethods decoders{{&TypeOf<Price>(), [](const Any&) { return Any(New<UnmarkedPrice>()); }}};
};

void Describe(TypeModule& module)
{
    using enum NullOmissionOption;
    module.Add<Size>("Test.Size").Names({"Small", "Large"});
    module.Add<Tier>("Test.Tier").Names({"Gold", "Unknown"});
    module.Add<Sides>("Test.Sides").Flags().Values({{"Left", Sides::Left}, {"Right", Sides::Right}});
    module.Add<Prize>("Test.Prize").Json("item", &Prize::item).Json("amount", &Prize::amount);
    module.Add<Chest>("Test.Chest")
        .Json("name", &Chest::name)
        .Json("keys", &Chest::keys)
        .Field("shown", &Chest::shown, JsonSerializable{"Shown", NeverOmitNull})
        .Field("hidden", &Chest::hidden, JsonSerializable{"Hidden", AlwaysOmitNull})
        .Json("prize", &Chest::prize)
        .Json("inner", &Chest::inner)
        .Json("extra", &Chest::extra);
    module.Add<Price>("Test.Price")
        .Property("Discount", &Price::Discount, &Price::SetDiscount, JsonSerializable{"off"});
    module.Add<CoinPrice>("Test.CoinPrice")
        .Base<Price>()
        .Attributes(JsonTypeAttribute{"Coins"})
        .Json("coins", &CoinPrice::coins);
    module.Add<UnmarkedPrice>("Test.UnmarkedPrice").Base<Price>();
    module.Add<UncheckedPrice>("Test.UncheckedPrice")
        .Base<Price>()
        .Attributes(JsonOmitValidatingPolymorphismAttribute{})
        .Json("extra", &UncheckedPrice::extra);
    module.Add<Offer>("Test.Offer").Json("price", &Offer::price);
    // Two members are given the same JSON name, which is reported when an instance is encoded.
    module.Add<Clash>("Test.Clash").Json("a", &Clash::a).Field("b", &Clash::a, JsonSerializable{"a"});
}

struct JsonSerializerTest : EngineTest
{
    static void SetUpTestSuite() { Describe(TypeRegistry::Global().Package("json.tests")); }
};

// One row of a conversion table: the input, and the text it should become after decoding and
// encoding. The word "fails" stands for a conversion that does not succeed.
struct Conversion
{
    std::string (*reencode)(std::string_view);
    const char* text;
    const char* expected;
};

void Check(std::initializer_list<Conversion> conversions)
{
    for (const auto& [reencode, text, expected] : conversions)
        EXPECT_EQ(reencode(text), expected) << text;
}

template <class T>
constexpr auto listOf = Reencoded<std::vector<T>>;

// The outcome for a bad value depends on the target type. Null fails for int and for an enum, but
// becomes 0 for a 64-bit integer, an empty text for a string and null for an optional. An int
// accepts the text "12" and turns "abc" into 0, while an unsigned int rejects even "1".
TEST_F(JsonSerializerTest, ConvertsScalars)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The number 9007199254740993 is
    // 2^53 + 1, which a double cannot hold, so it must travel as an integer. A colour without
    // alpha gets FF, surplus characters are cut, and one that is too short becomes zero. Enum
    // names are case-sensitive: "large" is null for an optional Size, while "Tin" falls to Unknown
    // in Tier and the number 7 becomes 0.
    Check({
        {listOf<int>, R"(["12","abc",2.5,3.5,-2.5])", "[12,0,2,4,-2]"},
        {listOf<int>, "[3000000000]", "fails"},
        {listOf<int>, "[null]", "fails"},
        {listOf<std::optional<int>>, "[null,1]", "[null,1]"},
        {listOf<std::uint32_t>, "[3000000000]", "[3000000000]"},
        {listOf<std::uint32_t>, R"(["1"])", "fails"},
        {listOf<std::int64_t>, "[9007199254740993,null]", "[9007199254740993,0]"},
        {listOf<float>, "[0.1,1e300]", "[0.1,0]"},
        {listOf<std::string>, "[true,3,null]", R"(["True","3",""])"},
        {Reencoded<bool>, "1", "fails"},
        {listOf<Color>, R"(["#FF0000","0xff000080zz","FF00",null])",
         R"(["FF0000FF","FF000080","00000000","00000000"])"},
        {listOf<DateTime>, R"(["2024-03-05T07:08:09.5"])", R"(["03/05/2024 07:08:09"])"},
        {listOf<DateTime>, R"(["soon"])", "fails"},
        {listOf<std::optional<Size>>, R"([1,"1","Large","large",7])", "[1,1,1,null,null]"},
        {listOf<Tier>, R"(["Tin",7])", "[1,0]"},
        {listOf<Sides>, "[3]", "[3]"},
        {listOf<Size>, "[null]", "fails"},
    });
    EXPECT_THAT([] { JsonSerializer::Encode('x'); }, ThrowsMessage<JsonException>("No encoder found!"));
}

// Names are matched by case, so "Item" is ignored like the unknown "other". Broken text gives
// null, but sound JSON of the wrong kind fails. A chest without a prize keeps Life and 5, while an
// empty prize object is decoded as a new Prize with Coin and 1. The ordered map keeps z before a;
// the std::map sorts its keys.
TEST_F(JsonSerializerTest, ConvertsRecordsAndContainers)
{
    Check({
        {Reencoded<Prize>, R"({"Item":"x","other":[1],"amount":4})", R"({"item":"Coin","amount":4})"},
        {Reencoded<Prize>, "{oops", "null"},
        {Reencoded<Prize>, "[]", "fails"},
        {Reencoded<Chest>, "{}", R"({"keys":null,"Shown":null,"prize":{"item":"Life","amount":5},"inner":[]})"},
        {Reencoded<Chest>, R"({"name":"","keys":[],"prize":{},"inner":null,"extra":{"a":[1]}})",
         R"({"name":"","keys":[],"Shown":null,"prize":{"item":"Coin","amount":1},"inner":[],"extra":{"a":[1]}})"},
        {Reencoded<OrderedMap<std::string, Ref<Price>>>, R"({"z":null,"a":{}})", R"({"z":null,"a":{"off":0}})"},
        {Reencoded<std::map<int, Any>>, R"({"2":{"a":null},"1":"x"})", R"({"1":"x","2":{"a":null}})"},
        {listOf<MiniJSONValue>, R"([{"a":1},[2]])", R"([{"a":1},[2]])"},
        {listOf<MiniJSONValue>, "[3]", "fails"},
    });
    EXPECT_EQ(JsonSerializer::Decode(TypeOf<Prize>(), R"({"amount":2})").Get<Prize>().amount, 2);
    // A single object counts as a list of one element, whereas a JSON list gives its own elements.
    EXPECT_EQ(MiniJSONValue{ParseJson(R"({"amount":2})")}.GetValuesAsIEnumerable<Prize>().value().at(0).amount, 2);
    EXPECT_EQ(MiniJSONValue{ParseJson("[{},{}]")}.GetValuesAsIEnumerable<Ref<Price>>().value().size(), 2u);
}

TEST_F(JsonSerializerTest, ErrorsNameTheirPlace)
{
    // A level puts its own type and member in front as the error passes outwards, so the outermost
    // place comes first. The position within the list is not given.
    EXPECT_THAT([] { JsonSerializer::Decode<Chest>(R"({"inner":[{"prize":{"amount":true}}]})"); },
                ThrowsMessage<Error>("Chest.inner: Chest.prize: Prize.amount: Expected a number but found a boolean."));
    EXPECT_THAT([] { JsonSerializer::Encode(Clash{}); },
                ThrowsMessage<DuplicateSerializableNameException>("Type: Test.Clash contains duplicate keys for: a"));
}

// The id is written where the declared class is a base of the actual one, and left out where both
// are CoinPrice. The unknown id Gems gives null, but a $type of Coins beside it still leads to the
// class. An id that belongs to no kind of Offer makes the whole result null.
TEST_F(JsonSerializerTest, ATypeIdBringsBackTheDerivedClass)
{
    const char* coinPrice = R"({"_type_":"Coins","off":5,"coins":9})";
    Check({
        {Reencoded<Price>, coinPrice, coinPrice},
        {listOf<Ref<Price>>, R"([{"_type_":"Gems"},{"_type_":"Gems","$type":"Coins"}])",
         R"([null,{"_type_":"Coins","off":0,"coins":0}])"},
        {listOf<Ref<CoinPrice>>, R"([{"_type_":"Coins"}])", R"([{"off":0,"coins":0}])"},
        {Reencoded<Offer>, R"({"price":{"_type_":"Coins"}})", R"({"price":{"_type_":"Coins","off":0,"coins":0}})"},
        {Reencoded<Offer>, coinPrice, "null"},
    });
    EXPECT_TRUE(JsonSerializer::Decode(TypeOf<Price>(), coinPrice).Is<Ref<CoinPrice>>());
    EXPECT_FALSE(JsonSerializer::ObjectToHashtable(New<CoinPrice>())->Contains("_type_"));
}

TEST_F(JsonSerializerTest, ADerivedElementNeedsAnIdOrTheOmitMark)
{
    using Prices = std::vector<Ref<Price>>;
    // The omit mark lets a derived object through without an id, so the text no longer tells its
    // class.
    EXPECT_EQ(JsonSerializer::Encode(Prices{New<UncheckedPrice>()}), R"([{"off":0,"extra":0}])");
    EXPECT_THAT([] { JsonSerializer::Encode(Prices{New<UnmarkedPrice>()}); },
                ThrowsMessage<JsonException>(StartsWith("Attempting to serialize a derived class without a JsonType")));
}

// Decoding gives the first "post". The null map returns false and triggers no callback, the empty
// map gives the second "post" with the price still in place, and encoding gives "pre".
TEST_F(JsonSerializerTest, CallbacksSurroundTheMembers)
{
    const auto offer = JsonSerializer::Decode<Offer>(R"({"price":{}})");
    EXPECT_FALSE(JsonSerializer::ApplyHashtableToObject(offer, nullptr));
    EXPECT_TRUE(JsonSerializer::ApplyHashtableToObject(offer, New<JsonMap>()));
    JsonSerializer::Encode(*offer);
    EXPECT_EQ(offer->calls, "post post pre ");
}

TEST_F(JsonSerializerTest, AnOverrideCodecServesOnlyItsExactClassAtTheTop)
{
    JsonSerializer::RegisterOverrideEncoders(New<PriceCodec>());
    const auto price = New<Price>();
    EXPECT_EQ(JsonSerializer::Encode(price), R"("codec")");
    EXPECT_TRUE(Is<UnmarkedPrice>(JsonSerializer::Decode<Price>("{}")));
    // The ordinary conversion serves null, a derived class and a price inside an offer, because
    // the codec is registered for Price itself and consulted for the outermost value.
    Check({
        {Reencoded<Price>, "null", "null"},
        {Reencoded<UnmarkedPrice>, R"({"off":2})", R"({"off":2})"},
        {Reencoded<Offer>, R"({"price":{"off":2}})", R"({"price":{"off":2}})"},
    });
    // Applying a map fills the existing object member by member and does not go through the
    // codec's decoder.
    JsonSerializer::ApplyHashtableToObject(price, JsonMap::Of({{"off", 3}}));
    EXPECT_EQ(price->discount, 3);
    // The registration is shared by the whole process, so it is undone here for the tests that
    // follow.
    JsonSerializer::RegisterOverrideEncoders(nullptr);
}

TEST_F(JsonSerializerTest, WorkersMayMakeTheFirstUseTogether)
{
    // Declared before the workers so that it outlives them: the vector goes first, and a jthread
    // joins when it is destroyed.
    const std::string text = R"([{"price":{"_type_":"Coins","off":1,"coins":2}}])";
    std::vector<std::jthread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] { EXPECT_EQ(listOf<Ref<Offer>>(text), text); });
}

} // namespace
} // namespace fizzmere::runtime
