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
inline constexpr std::uint32_t kShortBlockView = 2010;  // the label block lacks its text
inline constexpr std::uint32_t kLongBlockView = 2011;   // the extent block has a word too many
inline constexpr std::uint32_t kUnreadBlockView = 2012; // a block for an interface that reads nothing
inline constexpr std::uint32_t kUnknownInterfaceView = 2013;
inline constexpr std::uint32_t kLabelsPanel = 0xFE0330;  // its panel list registers it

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
