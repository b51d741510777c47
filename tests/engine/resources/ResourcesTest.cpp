/*
 * Checks how assets are found by path and type, built from JSON and shared, and how mistakes in
 * them are reported. The fixture describes a settings class, Menu, and a component, Bowl, to the
 * global type registry and overrides two files, Test/Lunch.asset and Test/Tray.template, on which
 * many of the tests build. Tests add or withdraw further files with Resources::Override and
 * compare the loaded objects. One test loads from an AssetLibrary of its own instead, to count how
 * often a file is read.
 */
#include "engine/resources/Resources.h"

#include "core/math/Color.h"
#include "core/types/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetError.h"
#include "engine/resources/AssetLibrary.h"
#include "engine/resources/TextAsset.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Templates.h"

namespace fizzmere {
namespace {

using namespace testing;

enum class Appetite
{
    Small,
    Large,
};

struct Treat
{
    std::string flavour;
    // Shows when a treat names just its flavour: "Ham" loads as one Ham. Its type holds at most
    // 255, which the case with 256 relies on.
    std::uint8_t count = 1;

    bool operator==(const Treat&) const = default;
};

struct Menu : Object
{
    // Notes how many treats were there at the call, which shows whether the hook ran before or
    // after the fields were filled.
    void OnLoaded() { treatsWhenLoaded = treats.size(); }

    // The files here leave it out, and loading fills in the last part of the path: "Lunch" for
    // Test/Lunch.
    std::string name;
    std::vector<Treat> treats;
    std::map<std::string, int> prices;
    Appetite appetite = Appetite::Small;
    Color color;
    Ref<Menu> next;
    std::size_t treatsWhenLoaded = 0;
};

struct Bowl : Component
{
    std::string text;
    int size = 0;
    Ref<Menu> menu;
    Weak<Bowl> neighbour;
    Weak<SceneObject> lid;
};

class ResourcesTest : public EngineTest
{
protected:
    ResourcesTest()
    {
        TypeModule& module = TypeRegistry::Global().Game();
        module.Add<Appetite>("Appetite").Names({"Small", "Large"});
        // The order of the fields matters: a JSON list fills them in turn, so ["Cod", 2] gives the
        // flavour and then the count.
        module.Add<Treat>("Treat").Field("flavour", &Treat::flavour).Field("count", &Treat::count);
        module.Add<Menu>("Menu")
            .Field("name", &Menu::name)
            .Field("treats", &Menu::treats)
            .Field("prices", &Menu::prices)
            .Field("appetite", &Menu::appetite)
            .Field("color", &Menu::color)
            .Field("next", &Menu::next)
            .Method("OnLoaded", &Menu::OnLoaded);
        module.Add<Bowl>("Bowl")
            .Base<Component>()
            .Field("text", &Bowl::text)
            .Field("size", &Bowl::size)
            .Field("menu", &Bowl::menu)
            .Field("neighbour", &Bowl::neighbour)
            .Field("lid", &Bowl::lid);

        Resources::Override("Test/Lunch.asset",
                            R"({"class": "Menu", "treats": ["Ham"], "prices": {"Ham": 2}, "appetite": "Large"})");
        // "#Lid" is found by name although it lies under Top, and the "#" in Label means the root
        // of the template. "pass" lets a user of the template set "title" on the root and have it
        // land in the text of Label's Bowl.
        Resources::Override("Test/Tray.template", R"({
            "Bowl": {"size": 3, "lid": "#Lid"},
            "pass": {"title": "#Top/Label.text"},
            "#Top": {"#Label": {"Bowl": {"neighbour": "#"}}, "#Lid": {"position": [1, 2], "z": 5}},
            "#Spoon": {}
        })");
    }

    static Weak<Bowl> BowlAt(const Weak<SceneObject>& root, std::string_view path)
    {
        // An empty path finds the root itself.
        return root->Find(path)->GetComponent<Bowl>();
    }
};

TEST_F(ResourcesTest, LoadsByPathAndTypeAndSharesWhatItLoaded)
{
    // Shares its path with Lunch.asset, so the requested type has to decide between the two files.
    Resources::Override("Test/Lunch.txt", "noon");
    Ref<TextAsset> text = Resources::Load<TextAsset>("Test/Lunch");
    EXPECT_EQ(text->Text(), "noon");
    EXPECT_EQ(Resources::Load<Menu>("Test/Lunch")->name, "Lunch");
    EXPECT_THAT(Resources::LoadAll<TextAsset>("Test"), ElementsAre(text));
    // Asking for a component at the path of a template gives the one on its root.
    EXPECT_EQ(Resources::Load<Bowl>("Test/Tray")->size, 3);

    // Load answers null for a wrong type or a path that leads out of the resources, whereas
    // Require throws and names both type and path.
    EXPECT_FALSE(Resources::Load<Texture>("Test/Lunch"));
    EXPECT_FALSE(Resources::Load<TextAsset>("../settings"));
    EXPECT_THAT([] { Resources::Require<Menu>("Test/Tea"); }, ThrowsMessage<Error>(HasSubstr("Menu at \"Test/Tea\"")));

    // The text is still held here, so the next load must give the same object and not a second
    // copy.
    Resources::Unload(text);
    EXPECT_EQ(Resources::Load<TextAsset>("Test/Lunch"), text);
    // Gives up the test's own hold on the text, so UnloadUnused may free it. The tray is held just
    // as weakly, yet a loaded template must stay.
    const Weak<TextAsset> unheld = std::exchange(text, nullptr);
    const Weak<SceneObject> tray = Resources::Load<SceneObject>("Test/Tray");
    Resources::UnloadUnused();
    EXPECT_FALSE(unheld);
    EXPECT_TRUE(tray);
}

TEST_F(ResourcesTest, ListsTheShippedFolderWithTheOverridesOfTheMomentEachTime)
{
    const auto names = [] {
        std::vector<std::string> texts;
        // Four characters are enough to tell the files apart, and "more" is exactly that long.
        for (const Ref<TextAsset>& text : Resources::LoadAll<TextAsset>("VelmoraAnalytics"))
            texts.push_back(text->Text().substr(0, 4));
        return texts;
    };
    const std::vector<std::string> shipped = names();
    ASSERT_EQ(shipped.size(), 1u);

    Resources::Override("VelmoraAnalytics/Extra.txt", "more");
    EXPECT_THAT(names(), ElementsAre(shipped[0], "more"));
    // An override without content makes a file absent, be it a shipped one, as here, or one added
    // by an earlier override, as below.
    Resources::Override("VelmoraAnalytics/EventDefinitions.txt", std::nullopt);
    EXPECT_THAT(names(), ElementsAre("more"));
    Resources::Override("VelmoraAnalytics/Extra.txt", std::nullopt);
    EXPECT_THAT(names(), IsEmpty());
}

TEST_F(ResourcesTest, ASettingsAssetBuildsOnItsBase)
{
    Resources::Override("Test/Dinner.asset", R"({
        "base": "Test/Lunch", "//": "A list replaces the base's, and a dictionary adds to it.",
        "treats": [["Cod", 2], {"flavour": "Egg"}], "prices": {"Cod": 5}, "color": "#FF0000", "next": "Test/Lunch"
    })");

    const Ref<Menu> dinner = Resources::Require<Menu>("Test/Dinner");
    EXPECT_EQ(dinner->name, "Dinner");
    // The base's Ham is gone, since a list replaces. Cod came as a list and Egg as a dictionary,
    // where the missing count stays 1.
    EXPECT_THAT(dinner->treats, ElementsAre(Treat{"Cod", 2}, Treat{"Egg", 1}));
    EXPECT_THAT(dinner->prices, ElementsAre(Pair("Cod", 5), Pair("Ham", 2)));
    EXPECT_EQ(dinner->appetite, Appetite::Large);
    EXPECT_EQ(dinner->color, Color(1, 0, 0, 1));
    // Two means that the hook ran after Dinner's own list was in place. The base alone would have
    // given 1.
    EXPECT_EQ(dinner->treatsWhenLoaded, 2u);
    EXPECT_EQ(dinner->next, Resources::Load<Menu>("Test/Lunch"));
    // Building Dinner on Lunch must not have changed the shared Lunch, which still has its single
    // Ham.
    EXPECT_THAT(dinner->next->treats, ElementsAre(Treat{"Ham", 1}));
}

TEST_F(ResourcesTest, ATemplateChangesItsBaseAndLeavesThatAlone)
{
    // "title" goes through the base's "pass", and "menu" is a field of the root's Bowl, written
    // without naming the class. Null removes Spoon, and Fork, which the base lacks, is added.
    const Weak<SceneObject> tray = InstantiateJson(R"({
        "base": "Test/Tray", "title": "Tuna", "menu": "Test/Lunch",
        "#Top/Lid": {"position": [7, 8]}, "#Spoon": null, "#Fork": {"active": false}
    })");

    EXPECT_EQ(BowlAt(tray, "")->size, 3);
    EXPECT_EQ(BowlAt(tray, "")->menu, Resources::Load<Menu>("Test/Lunch"));
    EXPECT_EQ(BowlAt(tray, "Top/Label")->text, "Tuna");
    // The new position gives x and y alone, so the 5 that the base set as z remains.
    EXPECT_EQ(tray->Find("Top/Lid")->LocalPosition(), Vector3(7, 8, 5));
    EXPECT_FALSE(tray->Find("Spoon"));
    EXPECT_FALSE(tray->Find("Fork")->IsActiveInHierarchy());

    // The loaded template still has its Spoon and an empty Label, so the changes went into a copy.
    const Weak<SceneObject> base = Resources::Load<SceneObject>("Test/Tray");
    EXPECT_TRUE(base->Find("Spoon"));
    EXPECT_EQ(BowlAt(base, "Top/Label")->text, "");
}

TEST_F(ResourcesTest, ReferencesStayInsideEachUseOfATemplate)
{
    // Both sides bring a Lid and a Label of the same names, so each reference has to be settled
    // within its own copy of the tray.
    const Weak<SceneObject> table = InstantiateJson(R"({
        "Bowl": {"neighbour": "#Right", "lid": "Test/Tray#Spoon"}, "#Left": "Test/Tray", "#Right": "Test/Tray"
    })");

    for (const std::string side : {"Left", "Right"})
    {
        EXPECT_EQ(BowlAt(table, side)->lid, table->Find(side + "/Top/Lid"));
        EXPECT_EQ(BowlAt(table, side + "/Top/Label")->neighbour, BowlAt(table, side));
    }
    EXPECT_EQ(BowlAt(table, "")->neighbour, BowlAt(table, "Right"));
    // A path before the "#" points into the loaded template itself, not into one of the copies on
    // the table.
    EXPECT_EQ(BowlAt(table, "")->lid, Resources::Load<SceneObject>("Test/Tray")->Find("Spoon"));
}

/// Files in memory, which counts how often each is read.
class CountedFiles final : public AssetLibrary
{
public:
    std::vector<std::string> FileNames() const override
    {
        std::vector<std::string> names;
        for (const auto& [name, content] : files)
            names.push_back(name);
        return names;
    }

    std::optional<std::string> ReadFile(const std::string& name) const override
    {
        // Counted before the search, so a request for a missing name counts as well.
        ++reads[name];
        const auto found = files.find(name);
        return found == files.end() ? std::nullopt : std::optional(found->second);
    }

    std::map<std::string, std::string> files;
    // Mutable because ReadFile is const.
    mutable std::map<std::string, int> reads;
};

TEST_F(ResourcesTest, ABaseIsReadOnceHoweverManyTemplatesBuildOnIt)
{
    const Ref<CountedFiles> library = New<CountedFiles>();
    library->files = {
        {"Plate.template", R"({"Bowl": {"size": 2}, "#Rim": {"Bowl": {"text": "rim"}}})"},
        {"Deep.template", R"({"base": "Plate", "Bowl": {"text": "deep"}})"},
        {"Cup.template", R"({"base": "Deep", "#Rim": {"Bowl": {"size": 1}}})"},
        {"Bowl.template", R"({"base": "Deep", "Bowl": {"size": 4}})"},
    };
    // Cup builds on Deep and Deep on Plate. Loading Bowl afterwards needs both again and must do
    // without reading them.
    const Ref<SceneObject> cup = Cast<SceneObject>(library->Load("Cup", TypeOf<SceneObject>()));
    const Ref<SceneObject> bowl = Cast<SceneObject>(library->Load("Bowl", TypeOf<SceneObject>()));

    EXPECT_EQ(BowlAt(cup, "")->size, 2);
    EXPECT_EQ(BowlAt(cup, "")->text, "deep");
    EXPECT_EQ(BowlAt(cup, "Rim")->size, 1);
    EXPECT_EQ(BowlAt(bowl, "")->size, 4);
    EXPECT_EQ(BowlAt(bowl, "")->text, "deep");
    // Zero is the default: the size 1 that Cup gave its own Rim must not have leaked into the base
    // that both share.
    EXPECT_EQ(BowlAt(bowl, "Rim")->size, 0);
    EXPECT_EQ(BowlAt(bowl, "Rim")->text, "rim");
    EXPECT_EQ(library->reads["Plate.template"], 1);
    EXPECT_EQ(library->reads["Deep.template"], 1);
}

TEST_F(ResourcesTest, ATemplateLoadedAfterItsBaseChangedBuildsOnTheChangedBase)
{
    Resources::Override("Test/Cup.template", R"({"base": "Test/Tray", "#Spoon": {"Bowl": {"size": 1}}})");
    // Loading Cup first makes the library work with the old tray, so the next override has
    // something outdated to replace.
    EXPECT_EQ(BowlAt(Resources::Load<SceneObject>("Test/Cup"), "")->size, 3);

    Resources::Override("Test/Tray.template", R"({"Bowl": {"size": 5}, "#Spoon": {}})");
    Resources::Override("Test/Mug.template", R"({"base": "Test/Tray", "#Spoon": {"Bowl": {"size": 1}}})");
    EXPECT_EQ(BowlAt(Resources::Load<SceneObject>("Test/Mug"), "")->size, 5);
    // Cup was built before the change and stays loaded, so it keeps the old size.
    EXPECT_EQ(BowlAt(Resources::Load<SceneObject>("Test/Cup"), "")->size, 3);

    // With the base withdrawn, a new template must fail instead of building on the tray as it was
    // remembered.
    Resources::Override("Test/Tray.template", std::nullopt);
    Resources::Override("Test/Jug.template", R"({"base": "Test/Tray"})");
    EXPECT_THAT([] { Resources::Load<SceneObject>("Test/Jug"); },
                ThrowsMessage<AssetError>(HasSubstr(R"(there is no template at "Test/Tray")")));
}

TEST_F(ResourcesTest, AMistakeNamesItsFileAndPlaceEveryTime)
{
    // The extension, the content and what the message says straight after the file name. A size of
    // "big" gives "Test/Bad.template, Bowl.size: expected a number".
    const std::tuple<std::string, const char*, std::string> cases[] = {
        {".template", "{\n\n  oops", ", line 3: "},
        {".template", R"({"#A": {"Bowel": {}}})", R"(, #A.Bowel: there is no class "Bowel")"},
        {".template", R"({"Menu": {}})", ", Menu: a Menu is no component"},
        {".template", R"({"Bowl": {"depth": 1}})", R"(, Bowl.depth: Bowl has no field "depth")"},
        {".template", R"({"depth": 1})", R"(, depth: no component of "Bad" has a field "depth")"},
        {".template", R"({"Bowl": {"size": "big"}})", ", Bowl.size: expected a number"},
        {".template", R"({"Bowl": {"lid": "#Lid"}})", R"(, Bowl.lid: there is no object "Lid")"},
        {".template", R"({"Bowl": {"neighbour": "#A"}, "#A": {}})", R"(, Bowl.neighbour: "A" has no Bowl)"},
        {".template", R"({"Bowl": {"lid": "#Lid"}, "#A": "Test/Tray", "#B": "Test/Tray"})", ", Bowl.lid: this may be"},
        {".template", R"({"Bowl": {"menu": "Tea"}})", R"(, Bowl.menu: there is no Menu at "Tea")"},
        {".template", R"({"base": "Tea"})", R"(, base: there is no template at "Tea")"},
        {".template", R"({"#A": "Test/Bad"})", R"(, #A: "Test/Bad" builds on itself)"},
        {".template", R"({"#A": null})", R"(, #A: there is no object "A")"},
        {".asset", "{}", R"(: a settings asset names its "class")"},
        {".asset", R"({"base": "Test/Bad"})", ", base: there is no such asset, or it builds on itself"},
        {".asset", R"({"class": "Menu", "appetite": "Huge"})", R"(, appetite: Appetite has no value "Huge")"},
        {".asset", R"({"class": "Menu", "treats": ["Ham", ["Cod", 256]]})", ", treats[1][1]: 256 does not fit"},
        {".asset", R"({"class": "Menu", "treats": [["Cod", 1, 2]]})", ", treats[0]: Treat has only 2 fields"},
        {".png", "GIF", ": not a picture"},
        {".wav", "RIFF", ": not a 16-bit WAV file"},
    };
    for (const auto& [extension, content, message] : cases)
    {
        const std::string file = "Test/Bad" + extension;
        Resources::Override(file, content);
        // The second attempt shows that a failed load leaves nothing behind that would change the
        // answer.
        for (int attempt = 0; attempt < 2; ++attempt)
            EXPECT_THAT([] { Resources::Load<Object>("Test/Bad"); },
                        ThrowsMessage<AssetError>(StartsWith(file + message)));
        // The cases share the path Test/Bad under different extensions, and a load for any Object
        // could otherwise find the file of an earlier case.
        Resources::Override(file, std::nullopt);
    }
}

} // namespace
} // namespace fizzmere
