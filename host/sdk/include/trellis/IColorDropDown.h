#pragma once

// A colour drop-down (interface 0x69A on its widget): it offers the host's
// layer colours and shows one colour of a document among them, and hands back
// the document's colour object of the one the user chose. A colour that is
// none of the host's shows as an entry of its own after them, under its name.
// The choice itself is the widget's drop-down list controller (0x636), so a
// choice is told as any drop-down's (0x775 under 0x637).
#include "lintel/IDataBase.h"

inline constexpr TSIID kColorDropDownIID{0x69A};
// The stand-in's widget class of a colour drop-down, for views to name.
inline constexpr ClassID kColorDropDownWidgetBoss{0xFF0680};

class IColorDropDown : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kColorDropDownIID;

    // Shows a colour of the document `color.database`. A reference without a
    // UID, or to no colour, shows none; the entries still stand for that
    // document's colours.
    virtual void SetColor(const UIDRef& color, bool16 notify = kFalse) = 0;
    // The colour chosen: the one shown, or the document's colour object of the
    // host colour chosen; the null reference (no database, kInvalidUID) while
    // none is chosen or the widget knows no document.
    virtual UIDRef GetColor() const = 0;
    // Whether GetColor answers the null reference.
    virtual bool16 IsNullColor() const = 0;

protected:
    ~IColorDropDown() = default;
};
