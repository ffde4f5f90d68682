#pragma once

// The front layout view's place in its document (0x1D00C), the form-field
// plug-in's tab order of the fields on a spread's pages (0x14529) and its
// command that sets the order of one page (class 0x14528, data 0x1452B).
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
    // Forgets what the view worked out about what it shows; 0 forgets all.
    // This host keeps nothing to forget and records the request
    // (ILayoutViewRequests).
    virtual void Reset(std::int32_t value) = 0;
    // The spreads the view shows, top first: the spread of its page unless
    // set otherwise, as a scrolled or zoomed-out view would show several.
    virtual std::int32_t CountShownSpreads() const = 0;
    virtual UID GetShownSpread(std::int32_t index) const = 0;
    // None set: the spread of the page again.
    virtual void ShowSpreads(const UID* spreads, std::int32_t count) = 0;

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

inline constexpr ClassID kSetTabOrderCmdBoss{0x14528};

// What the set-tab-order command changes: the page's fields go in this order,
// followed by any field of the page the list leaves out, in its old order.
// The command fails, changing nothing, for a page not on the spread, a UID
// that is no field of the page, or a field listed twice. The spread's subject
// hears kTabOrderChangedMessage on protocol ITabOrderData::kDefaultIID.
inline constexpr MessageID kTabOrderChangedMessage{0x1452C};

class ISetTabOrderCmdData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x1452B};
    virtual void Set(const UIDRef& document, UID spread, UID page, const UID* fields, std::int32_t count) = 0;

protected:
    ~ISetTabOrderCmdData() = default;
};
