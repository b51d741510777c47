/*
 * Registers a few small classes and checks that schema attributes draw their allowed values from
 * those descriptions: from a static method, from static string fields or from marked subclasses.
 * It also checks that a provider of values can be found by its identifier once the providers have
 * been resolved.
 */
#include "runtime/json/ConfigSchema.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/SchemaEnumProviders.h"

#include <gmock/gmock.h>

namespace fizzmere::runtime::schema {
namespace {

using testing::ElementsAre;

struct Flavours : ICustomSchemaEnumValuesProvider
{
    // Stays empty, and the list of values taken from the static fields leaves it out.
    static inline std::string none;
    static inline std::string mint = "Mint";
    static std::vector<std::string> All() { return {"Mint", "Lime"}; }

    std::vector<std::string> GetValues() const override { return All(); }
    std::string GetEnumIdentifier() const override { return "flavours"; }
};
struct Sweet : Object
{};
struct Toffee : Sweet
{};
struct Fudge : Sweet
{};

TEST(ConfigSchema, MarksAndProvidersReadTheRegistry)
{
    // Being static, the registry lasts until the process ends, so references to its types that are
    // kept elsewhere stay valid.
    static TypeRegistry registry;
    TypeModule& module = registry.Game();
    module.Add<Flavours>("Flavours")
        .Implements<ICustomSchemaEnumValuesProvider>()
        .StaticField("None", &Flavours::none)
        .StaticField("Mint", &Flavours::mint)
        .Method("All", &Flavours::All);
    module.Add<Sweet>("Sweet");
    module.Add<Toffee>("Toffee").Base<Sweet>().Attributes(JsonTypeAttribute{"toffee"});
    // Fudge carries no JSON type mark and is therefore absent from the child types of Sweet.
    // Toffee is listed under its registered name, not under its id "toffee".
    module.Add<Fudge>("Fudge").Base<Sweet>();

    EXPECT_THAT(StringEnumAttribute(TypeOf<Flavours>(), "All").enums, ElementsAre("Mint", "Lime"));
    EXPECT_THAT(PartialStructEnumAttribute{&TypeOf<Flavours>()}.Values(), ElementsAre("Mint"));
    EXPECT_THAT(PolymorphismEnabledAttribute{&TypeOf<Sweet>()}.GetChildTypesAsStrings(), ElementsAre("Toffee"));
    EXPECT_THROW(PlatformAttribute(std::vector<Platform>()), Error);

    // The scanner is bound to the local registry, so the classes described above are the ones it
    // searches.
    SchemaEnumProviders providers(foundation::AssemblyFilter::Runtime, foundation::AssembliesScanner(registry));
    providers.ResolveEnumProviders();
    EXPECT_TRUE(Is<Flavours>(providers.GetSchemaProvider("flavours")));
    // An unknown identifier gives an empty reference instead of an error.
    EXPECT_FALSE(providers.GetSchemaProvider("colours"));
}

} // namespace
} // namespace fizzmere::runtime::schema
