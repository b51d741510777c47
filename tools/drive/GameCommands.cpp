#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "crash/recovery/CrashRecoverySystemComposer.h"
#include "platform/device/Activity.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Monkey.h"
#include "tools/drive/ViewSamples.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::drive {

namespace {

using ui::UIViewManager;

constexpr double Patience = 30;

void Settle(Driver& driver, const Arguments& = {})
{
    const auto isSettled = [] {
        const Weak<UIViewManager>& views = UIViewManager::Instance();
        return views && !views->AnyViewsAnimating() && !views->IsFading() && !ui::UICamera::InputDisabled() &&
               !platform::Activity::IsCovered();
    };
    driver.RunUntil(isSettled, Patience, "the views to take input and every cover to go");
}

void Show(Driver& driver, const Arguments& arguments)
{
    const Type* type = TypeRegistry::Global().Find(arguments.Text(0));
    if (!type || !type->IsSubclassOf(TypeOf<ui::UIView>()))
        throw Error("There is no view " + arguments.Text(0));
    ViewSample sample = SampleOf(arguments.Text(0));
    Settle(driver);
    const Ref<ui::UIViewState> shown = UIViewManager::Instance()->ShowView(*type, std::move(sample.parameters));
    if (sample.fill && shown->View())
        sample.fill(shown->View());
    // Not until input is back: a view such as the rewards' keeps it off while it plays, and then closes.
    const Weak<UIViewManager>& views = UIViewManager::Instance();
    driver.RunUntil([&] { return shown->HasClosed() || (!views->AnyViewsAnimating() && !views->IsFading()); }, Patience,
                    "the view to appear");
}

void RunMonkey(Driver& driver, const Arguments& arguments)
{
    Monkey(driver, static_cast<std::uint64_t>(arguments.Number(1, 1))).Run(static_cast<int>(arguments.Number(0)));
}

/// The hot-fix patch that this run applied last, by its object name, or "none".
void PrintPatch(Driver&, const Arguments&)
{
    const auto patch = crash::recovery::CrashRecoveryConsoleCommands::Patch();
    fmt::print("patch={}\n", patch ? patch->patchName.value_or("") : "none");
}

/// "applied" waits until a hot-fix patch has been applied in this run; "none" expects that none is.
void ExpectPatch(Driver& driver, const Arguments& arguments)
{
    const auto applied = [] { return crash::recovery::CrashRecoveryConsoleCommands::Patch().has_value(); };
    if (arguments.Text(1) == "applied")
        return driver.RunUntil(applied, Patience, "a hot-fix patch to be applied");
    if (applied())
        throw Error("A hot-fix patch is applied");
}

constexpr Command commands[] = {
    {"settle", Settle},  {"print patch", PrintPatch},          {"expect patch applied|none", ExpectPatch},
    {"show VIEW", Show}, {"monkey ACTIONS [SEED]", RunMonkey},
};

} // namespace

std::span<const Command> GameCommands()
{
    return commands;
}

} // namespace fizzmere::drive
