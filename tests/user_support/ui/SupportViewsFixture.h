#pragma once

#include "tests/support/ViewTest.h"
#include "user_support/ui/ConversationsViewMediator.h"

#include <gmock/gmock.h>

namespace fizzmere::user_support {

/// The shipped templates, counting the views made from them: the mediator builds one model a view.
class CountingAssetModelFactory : public AssetModelFactory
{
public:
    Ref<IAssetModel> BuildAssetModel() override
    {
        ++viewsMade;
        return AssetModelFactory::BuildAssetModel();
    }

    int viewsMade = 0;
};

/// The text of the first label below the first active object of that name or class.
std::string TextOf(std::string_view name);
bool IsOnScreen(std::string_view name);

/// The real view manager and mediator with the support views' templates.
class SupportViewsTest : public ViewTest
{
protected:
    Ref<CountingAssetModelFactory> templates = New<CountingAssetModelFactory>();
    Ref<ConversationsViewMediator> mediator = New<ConversationsViewMediator>(views, templates);
};

} // namespace fizzmere::user_support
