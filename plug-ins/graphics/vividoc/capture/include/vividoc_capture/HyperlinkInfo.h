// Hyperlinks as the export sees them: where a link's destination leads (an
// address or a page target), how its source shows, and the record a drawing
// port's "BV_Vividoc_Hyperlink" group carries under "Info".
#pragma once

#include "lintel/IDataBase.h"
#include "lintel/IHyperlinks.h"
#include "lintel/InterfacePtr.h"
#include "lintel/TSGeometry.h"
#include "lintel/TSString.h"
#include "vividoc/GraphicsRefCountedObject.h"
#include "vividoc/InfoDictionary.h"

#include <cstdint>

namespace vividoc {

constexpr std::int32_t kHyperlinkToAddress = 0x15605;
constexpr std::int32_t kHyperlinkToPage = 0x1561C;

// Where a destination leads: kind 0, no address and no target until resolved.
struct HyperlinkDestinationInfo {
    std::int32_t kind = 0;
    TSString url;
    UIDRef target{nullptr, kInvalidUID};
};

// How a source's hyperlink shows; all off for a source without one.
struct HyperlinkAppearanceValues {
    bool visible = false;
    std::int32_t borderWidth = 0;
    UID borderColor = kInvalidUID;
    std::int32_t highlight = 0;
    std::int32_t borderStyle = 0;
};

class HyperlinkInfo : public GraphicsRefCountedObject {
public:
    HyperlinkInfo(std::int32_t kind, const TSString& url, const UIDRef& target, const TSRect& bounds,
                  const TSMatrix& matrix, IDataBase* database, const HyperlinkAppearanceValues& appearance)
        : kind(kind),
          url(url),
          target(target),
          bounds(bounds),
          matrix(matrix),
          visible(appearance.visible),
          borderWidth(appearance.borderWidth),
          borderColor{database, appearance.borderColor},
          highlight(appearance.highlight),
          borderStyle(appearance.borderStyle) {}

    std::int32_t kind;
    TSString url;  // empty for page targets
    UIDRef target;  // null database and kInvalidUID for addresses
    TSRect bounds;
    TSMatrix matrix;  // the source item's inner to spread
    std::int32_t visible;
    std::int32_t borderWidth;
    UIDRef borderColor;
    std::int32_t highlight;
    std::int32_t borderStyle;
};

// The hyperlink of the object: its own, or the one its source names; null when
// neither is one.
InterfacePtr<IHyperlink> FindHyperlink(IDataBase* database, UID object);
// An address (with "http://" put in front when it has no scheme), a page, or
// the page of the frame that holds a text anchor; false, with the record
// cleared, for anything else, a missing page or an anchor in no frame.
bool GetHyperlinkDestinationInfo(IDataBase* database, UID destination, HyperlinkDestinationInfo& out);
// The destination of the source's hyperlink, unless the source or the
// destination is missing.
bool GetHyperlinkInfoForSource(IDataBase* database, UID source, HyperlinkDestinationInfo& out);
HyperlinkAppearanceValues GetHyperlinkAppearance(IDataBase* database, UID source);

// What a "BV_Vividoc_Hyperlink" group around the page item carries: a new
// dictionary holding its HyperlinkInfo under "Info", the source's bounds and
// inner-to-spread matrix unless given. Empty when the item is no source of a
// hyperlink that leads anywhere: no group is then opened.
InfoDictionary NewHyperlinkDictionary(ITSUnknown* item, const TSRect* bounds, const TSMatrix* matrix);

}  // namespace vividoc
