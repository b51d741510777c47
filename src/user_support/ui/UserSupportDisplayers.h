#pragma once

#include "core/types/Type.h"
#include "user_support/ui/UIViewController.h"

#include <map>

namespace fizzmere::user_support {

/// Shows one screen at a time: while its controller is current, Show does nothing.
class IClosableViewDisplayer : public virtual Object
{
public:
    virtual void Show() = 0;
    virtual bool IsShowing() const = 0;
    virtual void Close() = 0;
};

/// Asks its factory for a new controller at every Show from idle, and forgets it when the controller closes.
class ClosableViewDisplayer : public IClosableViewDisplayer
{
public:
    explicit ClosableViewDisplayer(Ref<IViewControllerFactory> viewControllerFactory);

    void Show() override;
    bool IsShowing() const override;
    void Close() override;

private:
    void OnViewClosed();

    Ref<IViewControllerFactory> viewControllerFactory;
    Ref<IUIViewController> viewController;
};

/// The support screens that the game opens from outside, by the type of their controller.
class IUserSupportDisplayers : public virtual Object
{
public:
    template <class T>
    void ShowView()
    {
        ShowView(TypeOf<T>());
    }
    template <class T>
    void CloseView()
    {
        CloseView(TypeOf<T>());
    }
    template <class T>
    bool IsViewShowing()
    {
        return IsViewShowing(TypeOf<T>());
    }

    // Each throws for a type that is not registered.
    virtual void ShowView(const Type& controllerType) = 0;
    virtual void CloseView(const Type& controllerType) = 0;
    virtual bool IsViewShowing(const Type& controllerType) = 0;
};

class UserSupportDisplayers : public IUserSupportDisplayers
{
public:
    using IUserSupportDisplayers::CloseView;
    using IUserSupportDisplayers::IsViewShowing;
    using IUserSupportDisplayers::ShowView;

    /// Throws when the type has a displayer already.
    template <class T>
    void Register(Ref<IClosableViewDisplayer> displayer)
    {
        Register(TypeOf<T>(), std::move(displayer));
    }
    void Register(const Type& controllerType, Ref<IClosableViewDisplayer> displayer);

    void ShowView(const Type& controllerType) override;
    void CloseView(const Type& controllerType) override;
    bool IsViewShowing(const Type& controllerType) override;

private:
    IClosableViewDisplayer& DisplayerOf(const Type& controllerType) const;

    std::map<const Type*, Ref<IClosableViewDisplayer>> closableViewDisplayers;
};

} // namespace fizzmere::user_support
