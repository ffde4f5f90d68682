// The adornment visitor helper: registered for the host, carried by no class
// of this plug-in, and it visits nothing.
#include "lintel/CTSUnknown.h"
#include "shell/RegisterImplementation.h"

namespace {

// The host's visitor helper: three yes/no questions about an item.
class IVisitorHelper : public ITSUnknown {
public:
    virtual bool16 VisitChildren(ITSUnknown* item) = 0;
    virtual bool16 VisitItem(ITSUnknown* item) = 0;
    virtual bool16 VisitAdornments(ITSUnknown* item) = 0;

protected:
    ~IVisitorHelper() = default;
};

}  // namespace

class SVBridgeAdornmentVisitorHelper final : public CTSUnknown<IVisitorHelper> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 VisitChildren(ITSUnknown*) override { return kFalse; }
    bool16 VisitItem(ITSUnknown*) override { return kFalse; }
    bool16 VisitAdornments(ITSUnknown*) override { return kFalse; }
};

REGISTER_IMPLEMENTATION(SVBridgeAdornmentVisitorHelper, 0x18F0C, false);
