#pragma once

// What the view sample offers, for the tests that build its views.
#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"

#include <cstdint>

namespace view_sample {

inline constexpr PluginID kPlugin{0xFE0301};
inline constexpr TSIID kLabelIID{0xFE0301};
inline constexpr TSIID kExtentIID{0xFE0302};
inline constexpr TSIID kNoDataIID{0xFE0303};
inline constexpr ClassID kLabelView{0xFE0310};
inline constexpr ClassID kTippedView{0xFE0311};  // kLabelView with a tip of its own

// Views of the sample (resource IDs).
inline constexpr std::uint32_t kLocalizedView = 2000;  // a locale index of views
inline constexpr std::uint32_t kEnglishView = 2001;
inline constexpr std::uint32_t kGermanView = 2002;
inline constexpr std::uint32_t kShortBlockView = 2010;   // the label block lacks its text
inline constexpr std::uint32_t kLongBlockView = 2011;    // the extent block has a word too many
inline constexpr std::uint32_t kUnreadBlockView = 2012;  // a block for an interface that reads nothing
inline constexpr std::uint32_t kUnknownInterfaceView = 2013;
inline constexpr std::uint32_t kLabelsPanel = 0xFE0330;  // its panel list registers it
inline constexpr std::uint32_t kWidgetsView = 2020;      // a panel of every widget kind
inline constexpr std::uint32_t kButtonHoldsWidgetView = 2021;
inline constexpr std::uint32_t kWidgetBlockUnreadView = 2022;
inline constexpr std::uint32_t kWidgetsPanel = 0xFE0332;

// The widgets of the widgets panel.
inline constexpr std::int32_t kWidgetsRoot = 0xFE0332;
inline constexpr std::int32_t kButton = 0xFE0340;
inline constexpr std::int32_t kCheckBox = 0xFE0341;
inline constexpr std::int32_t kNameEdit = 0xFE0342;
inline constexpr std::int32_t kGreetingEdit = 0xFE0343;  // holds "Hi"
inline constexpr std::int32_t kGroup = 0xFE0344;
inline constexpr std::int32_t kRadioButton = 0xFE0345;
inline constexpr std::int32_t kDisabledButton = 0xFE0346;
inline constexpr std::int32_t kHidingButton = 0xFE0347;  // its handler hides it (throws with Shift)
// The context menu a right press on the hiding button opens.
inline constexpr const char* kHidingButtonMenu = "SampleHidingMenu";
inline constexpr std::int32_t kHiddenWidget = 0xFE0348;
inline constexpr std::int32_t kCover = 0xFE0349;  // over the button's right end
inline constexpr std::int32_t kList = 0xFE034A;   // rows of 18, three in sight, multiple selection
inline constexpr std::int32_t kDropDown = 0xFE034B;
inline constexpr std::int32_t kRowList = 0xFE034C;  // single selection, rows as row views
inline constexpr std::int32_t kFirstRow = 0xFE034D;
inline constexpr std::int32_t kRowEye = 0xFE034E;  // an eye cell, on, in the first row
inline constexpr std::int32_t kSecondRow = 0xFE034F;

// The rows panel: a list box of rows 18 high, multiple selection, that drags
// its selected rows in the sample's flavour and takes them back, and a plain
// widget beside it that takes no drop. Its drop log counts what the drag
// controller asked of it.
inline constexpr std::uint32_t kRowsPanel = 0xFE0333;
inline constexpr std::int32_t kDragList = 0xFE0360;
inline constexpr std::int32_t kBesideList = 0xFE0361;
// Beside them, a list box of two row views, multiple selection, that drags its
// selected rows in the same flavour and takes no drop.
inline constexpr std::int32_t kRowViewList = 0xFE0362;
inline constexpr std::int32_t kFirstRowView = 0xFE0363;
inline constexpr std::int32_t kSecondRowView = 0xFE0364;
inline constexpr ClassID kRowsHandlerClass{0xFE0316};
inline constexpr std::uint32_t kRowsFlavor = 0xFE0350;

class IDropLog : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xFE0304};
    struct Counts {
        std::int32_t enters = 0, leaves = 0, drops = 0, cancels = 0;
        std::int32_t dropRow = -1;          // before which the last drop landed
        bool taken = false;                 // the last drop took the dragged data
        bool busyAtDrop = false;            // the session's drops were busy at the last
        bool operator==(const Counts&) const = default;
    };
    virtual Counts Get() const = 0;
    virtual Counts& Edit() = 0;

protected:
    ~IDropLog() = default;
};

// A widget's label as its view gave it.
class ILabel : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLabelIID;
    virtual std::int32_t WidgetID() const = 0;
    virtual TSString Text() const = 0;

protected:
    ~ILabel() = default;
};

// A widget's size as its view gave it.
class IExtent : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kExtentIID;
    virtual double Width() const = 0;
    virtual double Height() const = 0;

protected:
    ~IExtent() = default;
};

}  // namespace view_sample
