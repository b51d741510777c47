#pragma once

#include "content/localization/LanguageCode.h"
#include "core/object/Object.h"

namespace fizzmere::content {

/// Reworks every text that is looked up in its languages.
class ILanguageFormatter : public virtual Object
{
public:
    virtual bool DoesApplyToLanguage(LanguageCode language) const = 0;
    virtual std::string ApplyFormatting(std::string_view value) const = 0;
};

// These languages have no spaces, so a carriage return marks each place where a label may break the line.

class ChineseWordWrappingFormatter : public ILanguageFormatter
{
public:
    bool DoesApplyToLanguage(LanguageCode language) const override;
    std::string ApplyFormatting(std::string_view value) const override;
};

class JapaneseWordWrappingFormatter : public ILanguageFormatter
{
public:
    bool DoesApplyToLanguage(LanguageCode language) const override;
    std::string ApplyFormatting(std::string_view value) const override;
};

} // namespace fizzmere::content
