/*
 * Turns a page or spread reference into display text. GetPageOrSpreadName asks the page list on
 * the database's root object, directly for a page and with the UIDs from SpreadPages for a spread.
 * MakeExportPagesText then sets that name into a translated string.
 */
#include "vividoc_helpers/PageNames.h"

#include "lintel/CreateObject.h"
#include "lintel/IDocument.h"
#include "lintel/IHierarchy.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StringUtils.h"

#include <vector>

namespace vividoc {
namespace {

TSString Untranslatable(TSString text) {
    text.SetTranslatable(kFalse);
    return text;
}

std::vector<UID> SpreadPages(const UIDRef& spread) {
    const InterfacePtr<ISpreadUtils> utility(static_cast<ISpreadUtils*>(UtilsBoss::QueryUtils(kSpreadUtilsIID)));
    if (!utility) return {};
    // The utility is asked twice: with a null buffer and capacity 0 it answers how many pages
    // there are, which sizes the vector for the call that fills it.
    std::vector<UID> pages(static_cast<std::size_t>(utility->GetSpreadPages(spread, nullptr, 0)));
    // The second answer sets the final size, so the vector holds only as many UIDs as were
    // reported along with the buffer.
    pages.resize(static_cast<std::size_t>(
        utility->GetSpreadPages(spread, pages.data(), static_cast<std::int32_t>(pages.size()))));
    return pages;
}

}  // namespace

TSString GetPageOrSpreadName(const UIDRef& item, bool isSpread) {
    if (!item.database) return Untranslatable(TSString());
    const InterfacePtr<IPageList> pages(
        static_cast<IPageList*>(item.database->Instantiate(item.database->GetRootUID(), kPageListIID)));
    if (!pages) return Untranslatable(TSString());
    if (!isSpread) return Untranslatable(pages->GetPageName(item.uid, 0, 1, 2, 1));
    // Only a spread has pages to name as a range.
    const InterfacePtr<ISpread> spread(static_cast<ISpread*>(item.database->Instantiate(item.uid, kSpreadIID)));
    if (!spread) return Untranslatable(TSString());
    const std::vector<UID> uids = SpreadPages(item);
    return Untranslatable(
        pages->GetPageRangeText(uids.data(), static_cast<std::int32_t>(uids.size()), 0, 1, 2, 0, 1));
}

TSString MakeExportPagesText(const UIDRef& item, bool isSpread) {
    const TSString name = GetPageOrSpreadName(item, isSpread);
    // Checked before the translation, since there would be nothing to replace its parameter with.
    if (name.IsEmpty()) return name;
    TSString text = Translated("kVividocExportPages");
    StringUtils::ReplaceStringParameters(&text, name);
    return text;
}

}  // namespace vividoc
