#include "vividoc_helpers/CreatorTexts.h"

#include "lintel/Product.h"
#include "lintel/StringUtils.h"

namespace vividoc {
namespace {

const char kApplicationNameKey[] = "Tolvo Brivane";

}  // namespace

TSString MakeSavedByString() {
    // The frame itself is written as it stands; only its two parts translate.
    TSString text(L"Saved by ^1 ^2");
    text.SetTranslatable(kFalse);
    StringUtils::ReplaceStringParameters(&text, Translated(kApplicationNameKey), Translated("CurrentVersion"));
    return text;
}

TSString GetApplicationNameAndVersion() {
    TSString text = Translated(kApplicationNameKey);
    text.Append(L" ");
    text.Append(Product::GetVersionString());
    return text;
}

}  // namespace vividoc
