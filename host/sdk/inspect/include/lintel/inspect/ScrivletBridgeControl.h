#pragma once

// Host-only control of the editorial bridge's model (on the utilities): the
// view and point its suites were last given, and a document's say on layout
// editing, which only a test sets.
#include "lintel/IDataBase.h"
#include "lintel/TSGeometry.h"

#include <cstdint>

class IScrivletBridgeControl : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xFF0479};
    // How often the bridge was given a view and point since the start or the last reset.
    virtual std::int32_t GetViewPointCount() const = 0;
    // The last point given (kInvalidPoint before any), and the last view, not
    // counted: for comparison only.
    virtual TSPoint GetLastViewPoint() const = 0;
    virtual const ITSUnknown* GetLastView() const = 0;
    virtual void ResetViewPoints() = 0;
    // What the document's root answers under 0x238 (kFalse until set).
    virtual void SetLayoutEditable(IDataBase* document, bool16 editable) = 0;

protected:
    ~IScrivletBridgeControl() = default;
};
