/*
 * Copies a prefab below the object that holds the placement, then writes a JSON document and named
 * references into the copy's registered properties. The fixture registers its own types and builds
 * a Button template with a Label child; Place makes a placement without a copy, and With goes the
 * whole way from document to finished button. Document and references are set before
 * CreateInstance, which applies them.
 */
#include "content/instantiator/Instantiator.h"

#include "content/instantiator/PropertyText.h"
#include "content/instantiator/SerializeProperty.h"
#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "runtime/json/ValueEncoders.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::content {
namespace {

// The values are single bits, so "Left, Right" reads as 1 | 2 = 3, which has no name of its own.
enum class Side
{
    None = 0,
    Left = 1,
    Right = 2,
};

struct Margin
{
    int top = 0;
};

// The initial values differ from the registered defaults, such as count 1 against 0 and width 1
// against 3, so a test can tell a reset field from an untouched one.
struct Button : InstantiatorTraits
{
    std::string title = "from the template";
    int count = 1;
    float width = 1;
    bool isOn = false;
    Color color = Color::White();
    Side side = Side::None;
    Margin margin;
    MethodReference onClick;
    Weak<SceneObject> target;
    Weak<Button> next;
};

class Instantiating : public EngineTest
{
protected:
    Instantiating()
    {
        TypeModule& module = TypeRegistry::Global().Game();
        module.Add<Side>("Test.Side").Names({"None", "Left", "Right"});
        module.Add<Margin>("Test.Margin").Json("top", &Margin::top);
        // The value in SerializeProperty is what a field falls back to when the document leaves it
        // out; without one, Count falls back to 0. For OnClick the text becomes the message. IsOn
        // is marked read-only, yet a document can still set it.
        module.Add<Button>("Test.Button")
            .Base<InstantiatorTraits>()
            .Field("Title", &Button::title, SerializeProperty{"Ok"})
            .Field("Count", &Button::count, SerializeProperty{})
            .Field("Width", &Button::width, SerializeProperty{3})
            .Field("IsOn", &Button::isOn, ReadOnlyProperty{})
            .Field("Color", &Button::color, SerializeProperty{})
            .Field("Side", &Button::side, SerializeProperty{})
            .Field("Margin", &Button::margin, SerializeProperty{})
            .Field("OnClick", &Button::onClick, SerializeProperty{"Clicked"})
            .Field("Target", &Button::target, SerializeProperty{})
            .Field("Next", &Button::next, SerializeProperty{});
        prefab->AddComponent<Button>();
        // Away from the origin, so that the reset of the copy's position shows.
        prefab->SetLocalPosition({5, 5, 5});
        SceneObject::Create("Label", prefab);
    }

    Weak<Instantiator> Place(const Weak<SceneObject>& parent = {})
    {
        const auto placement = SceneObject::Create("Placement", parent)->AddComponent<Instantiator>();
        placement->SetPrefab(prefab);
        return placement;
    }

    /// Names a reference as a template does, through the placement's own fields.
    static void Refer(const Weak<Instantiator>& placement, std::string name, Weak<Object> reference)
    {
        // The two lists run side by side: a name belongs to the reference at the same position, so
        // both must grow together.
        const ValueRef fields = ValueRef::Of(*placement);
        const auto& type = TypeOf<InstantiatorBase>();
        type.FindMember("referenceNames")->Locate(fields).Append().Set(Any(std::move(name)));
        type.FindMember("references")->Locate(fields).Append().Set(Any(std::move(reference)));
    }

    Weak<Button> With(std::string overrides)
    {
        const auto placement = Place();
        placement->SetJsonString(std::move(overrides));
        placement->CreateInstance();
        return placement->GetInstance<Button>();
    }

    Ref<SceneObject> prefab = SceneObject::CreateTemplate("Button");
};

TEST_F(Instantiating, KeepsExactlyOneCopyOnItsOwnLayer)
{
    const auto placement = Place();
    EXPECT_FALSE(placement->GetInstance<Button>());

    placement->Owner()->SetLayer(7);
    placement->CreateInstance();
    // The second call must not leave a second copy; the children are counted after a frame has
    // passed.
    placement->CreateInstance();
    Step();

    ASSERT_EQ(placement->Owner()->ChildCount(), 1);
    EXPECT_EQ(placement->Owner()->Find("Button_instance/Label")->Layer(), 7);
    // The copy sits at its owner's origin, not at the template's 5, 5, 5.
    EXPECT_EQ(placement->GetInstance()->LocalPosition(), Vector3());
    EXPECT_TRUE(placement->InstanceTraits()->GetInstantiator() == placement);

    // A placement cloned together with its copy must refer to the copy below itself, not to the
    // one it was cloned from.
    const auto twin = Instantiate(placement);
    EXPECT_EQ(twin->Owner()->ChildCount(), 1);
    EXPECT_TRUE(twin->GetInstance()->Parent() == twin->Owner());
}

TEST_F(Instantiating, MakesNoCopyAmongEmbeddedTemplates)
{
    const auto shelf = SceneObject::Create("Shelf");
    // This component switches its object off, and a placement below it makes no copy even when
    // asked.
    shelf->AddComponent<EmbeddedPrefabs>();
    const auto placement = Place(shelf);
    placement->CreateInstance();
    EXPECT_FALSE(shelf->IsActiveSelf());
    EXPECT_FALSE(placement->GetInstance());
}

TEST_F(Instantiating, ResetsWhatTheDocumentDoesNotName)
{
    // An empty text, a document that is no object and a null value all count as naming nothing.
    for (const char* document : {"", "[1]", R"({"Title": null})"})
    {
        const auto button = With(document);
        EXPECT_EQ(button->title, "Ok");
        EXPECT_EQ(button->count, 0);
        EXPECT_EQ(button->width, 3);
        EXPECT_EQ(button->onClick.message, "Clicked");
    }
}

TEST_F(Instantiating, ReadsValuesFromTheirTexts)
{
    // The comma is read by the type of the field: "1,500" groups thousands for an int and gives
    // 1500, while "1,5" is a decimal for a float and gives 1.5. A number becomes text for a
    // string, and a color without alpha gets FF.
    const auto button = With(R"({"Title": 12, "Count": "1,500", "Width": "1,5", "IsOn": "TRUE", "Color": "#FF8000",
                                 "Side": "Left, Right", "Margin": {"top": 4}})");
    EXPECT_EQ(button->title, "12");
    EXPECT_EQ(button->count, 1500);
    EXPECT_EQ(button->width, 1.5f);
    EXPECT_TRUE(button->isOn);
    EXPECT_EQ(runtime::ColorToString(button->color), "FF8000FF");
    EXPECT_EQ(button->side, Side(3));
    EXPECT_EQ(button->margin.top, 4);

    // Text that is no whole number yields 1, the template's own value, and not the 0 of a missing
    // entry.
    EXPECT_EQ(With(R"({"Count": "2.5"})")->count, 1);
    // Enum names must match in case, unlike the "TRUE" accepted for a bool.
    EXPECT_THROW(With(R"({"Side": "left"})"), Error);
    EXPECT_THROW(With(R"({"Margin": 4})"), Error);
    // Too few digits, letters that are not hexadecimal and a prefix with a capital X all give the
    // clear color.
    for (const char* bad : {"F00", "ZZ0000FF", "0XFF0000"})
        EXPECT_EQ(runtime::StringToColor(bad), Color::Clear());
    // The lower-case prefix is skipped and eight digits are read; the last two are ignored.
    EXPECT_EQ(runtime::ColorToString(runtime::StringToColor("0xaabbccdd00")), "AABBCCDD");
}

TEST_F(Instantiating, ResolvesNamedReferences)
{
    const auto receiver = SceneObject::Create("View");
    const auto neighbour = Place();
    const auto placement = Place();
    Refer(placement, "OnClick", receiver);
    // Target takes a scene object and is given a component, so it stays empty without an error.
    Refer(placement, "Target", neighbour);
    // Nothing here calls CreateInstance on the neighbour, so resolving Next has to make its copy
    // and pick the Button out of it.
    Refer(placement, "Next", neighbour);
    placement->SetJsonString(R"({"OnClick": "Buy"})");
    placement->CreateInstance();

    const auto button = placement->GetInstance<Button>();
    // The object comes from the reference and the message from the document, in place of
    // "Clicked".
    EXPECT_TRUE(button->onClick == (MethodReference{receiver, "Buy"}));
    EXPECT_FALSE(button->target) << "a component is no scene object";
    ASSERT_TRUE(button->next);
    EXPECT_TRUE(button->next == neighbour->GetInstance<Button>());
}

} // namespace
} // namespace fizzmere::content
