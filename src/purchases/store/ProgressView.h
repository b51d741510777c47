#pragma once

#include "core/object/Ref.h"
#include "ui/views/UIView.h"

#include <string>

// The "Please wait..." view that covers the screen while the store buys a product.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::ui {
class IViewPresentation;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::purchases::iap {

class IProgressView : public virtual Object
{
public:
    virtual void Initialize(const std::string& text) = 0;
    /// With the result 0.
    virtual void Close() = 0;
};

/// "Please wait..." while the store buys a product. Its template is the resource "InAppPurchase/ProgressView".
class ProgressView final : public ui::UIView, public IProgressView
{
public:
    static void Describe(TypeBuilder<ProgressView>& type);

    void Initialize(const std::string& text) override;
    void Close() override;

    Weak<ui::UILabel> label;
};

class IAssetModel : public virtual Object
{
public:
    /// A new instance of the template; empty when it has no IProgressView.
    virtual Weak<ProgressView> CreateProgressView() = 0;
};

class AssetModel final : public IAssetModel
{
public:
    static constexpr const char* ProgressViewResource = "InAppPurchase/ProgressView";

    Weak<ProgressView> CreateProgressView() override;
};

class IProgressViewController : public virtual Object
{
public:
    virtual void ShowView() = 0;
    /// Does nothing when no view was shown, and for a view that is gone.
    virtual void CloseView() = 0;
};

/// Holds at most one view.
class ProgressViewController final : public IProgressViewController
{
public:
    ProgressViewController(Ref<IAssetModel> assetModel, Ref<ui::IViewPresentation> viewPresentation);

    void ShowView() override;
    void CloseView() override;

private:
    Ref<IAssetModel> assetModel;
    Ref<ui::IViewPresentation> viewPresentation;
    Weak<ProgressView> progressView;
};

class IProgressViewControllerFactory : public virtual Object
{
public:
    virtual Ref<IProgressViewController> CreateProgressViewController() = 0;
};

class ProgressViewControllerFactory final : public IProgressViewControllerFactory
{
public:
    ProgressViewControllerFactory(Ref<IAssetModel> assetModel, Ref<ui::IViewPresentation> viewPresentation);

    Ref<IProgressViewController> CreateProgressViewController() override;

private:
    Ref<IAssetModel> assetModel;
    Ref<ui::IViewPresentation> viewPresentation;
};

/// Publishes the IProgressViewControllerFactory over the game's view presentation.
foundation::SystemBuilder InAppPurcahaseClientSystemComposer();

} // namespace fizzmere::purchases::iap
