#pragma once

// The front layout view's place in its document (0x1D00C) and the form-field
// plug-in's tab order of the fields on a spread's pages (0x14529).
#include "lintel/IDataBase.h"

#include <cstdint>

class ILayoutControlData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x1D00C};
    // The page the view shows; kInvalidUID when it shows no document.
    virtual UID GetPage() const = 0;
    // The spread of that page, in the view's document; no database and
    // kInvalidUID when it shows no document.
    virtual UIDRef GetSpreadRef() const = 0;

protected:
    ~ILayoutControlData() = default;
};

class ITabOrderData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x14529};
    // The form fields of one of the spread's pages, in the order Tab moves
    // through them; none for a page of another spread.
    virtual std::int32_t CountFields(UID page) const = 0;
    virtual UID GetNthField(UID page, std::int32_t index) const = 0;

protected:
    ~ITabOrderData() = default;
};
