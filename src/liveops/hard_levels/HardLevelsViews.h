#pragma once

#include "core/object/Event.h"
#include "foundation/fibers/Fiber.h"
#include "ui/views/UIView.h"

#include <string_view>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::liveops::hard_levels {

/// One of the four hard-levels screens; all texts and art are in its template.
class IHardLevelsView : public virtual Object
{
public:
    Event<> DissmissClicked;

    /// Closes with 0.
    virtual void CloseView() = 0;
};

class HardLevelsView : public ui::UIView, public IHardLevelsView
{
public:
    static void Describe(TypeBuilder<HardLevelsView>& type);

    /// The dismiss control's handler.
    void DismissClicked();
    void CloseView() override { Close(0); }
};

/// Makes each screen from its template; none when the template has no view.
class IAssetModel : public virtual Object
{
public:
    virtual Ref<IHardLevelsView> CreateHardLevelsCompletedView() = 0;
    virtual Ref<IHardLevelsView> CreateHardLevelsExpiredView() = 0;
    virtual Ref<IHardLevelsView> CreateHardLevelsReminderView() = 0;
    virtual Ref<IHardLevelsView> CreateHardLevelsStartedView() = 0;
};

class AssetModel : public IAssetModel
{
public:
    static constexpr std::string_view CompletedViewPath = "HardLevels/HardLevelsCompletedView";
    static constexpr std::string_view ExpiredViewPath = "HardLevels/HardLevelsExpiredView";
    static constexpr std::string_view ReminderViewPath = "HardLevels/HardLevelsReminderView";
    static constexpr std::string_view StartedViewPath = "HardLevels/HardLevelsStartedView";

    Ref<IHardLevelsView> CreateHardLevelsCompletedView() override { return Create(CompletedViewPath); }
    Ref<IHardLevelsView> CreateHardLevelsExpiredView() override { return Create(ExpiredViewPath); }
    Ref<IHardLevelsView> CreateHardLevelsReminderView() override { return Create(ReminderViewPath); }
    Ref<IHardLevelsView> CreateHardLevelsStartedView() override { return Create(StartedViewPath); }

private:
    static Ref<IHardLevelsView> Create(std::string_view path);
};

class IHardLevelsViewController : public virtual Object
{
public:
    /// Shows the view and ends once it has closed.
    virtual Routine Run() = 0;
};

/// Shows one screen and waits for its dismissal. A screen closed otherwise, by the back key say, counts as dismissed.
class HardLevelsViewController : public IHardLevelsViewController
{
public:
    explicit HardLevelsViewController(Ref<IHardLevelsView> view) : view(std::move(view)) {}

    Routine Run() override;

private:
    Ref<IHardLevelsView> view;
};

class IControllersFactory : public virtual Object
{
public:
    virtual Ref<IHardLevelsViewController> CreateHardLevelsCompletedViewController() = 0;
    virtual Ref<IHardLevelsViewController> CreateHardLevelsExpiredViewController() = 0;
    virtual Ref<IHardLevelsViewController> CreateHardLevelsReminderViewController() = 0;
    virtual Ref<IHardLevelsViewController> CreateHardLevelsStartedViewController() = 0;
};

class ControllersFactory : public IControllersFactory
{
public:
    explicit ControllersFactory(Ref<IAssetModel> assets) : assets(std::move(assets)) {}

    Ref<IHardLevelsViewController> CreateHardLevelsCompletedViewController() override;
    Ref<IHardLevelsViewController> CreateHardLevelsExpiredViewController() override;
    Ref<IHardLevelsViewController> CreateHardLevelsReminderViewController() override;
    Ref<IHardLevelsViewController> CreateHardLevelsStartedViewController() override;

private:
    Ref<IAssetModel> assets;
};

void RegisterHardLevelsViewTypes(TypeModule& module);

} // namespace fizzmere::liveops::hard_levels
