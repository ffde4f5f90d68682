/*
 * Measures the pages of the front document, or the spreads that hold them, and returns one size
 * for the whole set. The export range picks the pages, and spreadsOf folds them into spreads when
 * reader spreads are on. A missing document, page list or utility gives no size rather than an
 * error, so callers must be ready for an empty result.
 */
#include "vividoc_scripting/FrontPageSize.h"

#include "lintel/CreateObject.h"
#include "lintel/IDocument.h"
#include "lintel/IHierarchy.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "vividoc_capture/IVividocPublicUtils.h"

#include <algorithm>
#include <vector>

namespace vividoc {
namespace {

template <class I>
InterfacePtr<I> utility() {
    return InterfacePtr<I>(static_cast<I*>(UtilsBoss::QueryUtils(I::kDefaultIID)));
}

std::vector<UID> rangePages(const IPageList& list, const IExportPageRange* range) {
    std::vector<UID> pages;
    // Only kind 1 carries text to resolve. A null range or another kind leaves the vector empty
    // and falls through to the whole document below.
    if (range && range->GetRangeKind() == 1) {
        std::int32_t count = 0;
        const std::int32_t capacity = list.GetPageCount();
        pages.resize(static_cast<std::size_t>(capacity));
        if (list.ResolvePageRange(range->GetRangeText(), pages.data(), capacity, &count) != kSuccess) count = 0;
        // The count is held between 0 and the capacity before it sets the length: in a document of
        // 5 pages a count of 7 keeps 5 entries, and a failed resolve keeps none.
        pages.resize(static_cast<std::size_t>(std::clamp(count, 0, capacity)));
    }
    if (pages.empty())
        for (std::int32_t at = 0; at < list.GetPageCount(); ++at) pages.push_back(list.GetNthPageUID(at));
    return pages;
}

// The distinct spreads of the pages, in the order of their first pages.
std::vector<UID> spreadsOf(IDataBase* database, const std::vector<UID>& pages) {
    std::vector<UID> spreads;
    const auto spreadUtils = utility<ISpreadUtils>();
    if (!spreadUtils) return spreads;
    for (const UID page : pages) {
        const UID spread = spreadUtils->GetContainingSpread({database, page});
        if (spread != kInvalidUID && std::find(spreads.begin(), spreads.end(), spread) == spreads.end())
            spreads.push_back(spread);
    }
    return spreads;
}

}  // namespace

std::optional<PageSize> frontPageSize(const IExportPageRange* range, bool readerSpreads) {
    const auto layout = utility<ILayoutUtils>();
    const InterfacePtr<ITSUnknown> document(layout ? layout->QueryFrontDocument() : nullptr);
    const InterfacePtr<IPageList> list(document.get(), UseDefaultIID());
    const auto publicUtils = utility<IVividocPublicUtils>();
    if (!list || !publicUtils) return std::nullopt;
    IDataBase* database = GetDataBase(document.get());
    std::vector<UID> measured = rangePages(*list.get(), range);
    // A page measures by its own geometry; a spread by the host's bounds.
    if (readerSpreads) measured = spreadsOf(database, measured);
    if (measured.empty()) return std::nullopt;
    PageSize size{0, 0};
    publicUtils->GetMaxItemSize({database, measured.data(), static_cast<std::int32_t>(measured.size())},
                                !readerSpreads, size.width, size.height);
    // The negated tests also turn away a NaN, which a plain "<= 0" would let through. The fit
    // calculations divide by these values, so zero must not get out.
    if (!(size.width > 0) || !(size.height > 0)) return std::nullopt;
    return size;
}

}  // namespace vividoc
