#pragma once

// The base of a plug-in's data-exchange handler: a handler of one flavour
// (the one its GetFlavor names) that takes in only that flavour and converts
// no outside one. Handlers override what their flavour's data needs.
#include "lintel/CTSUnknown.h"
#include "trellis/IDataExchangeHandler.h"

class CDataExchangeHandlerFor : public CTSUnknown<IDataExchangeHandler> {
public:
    using CTSUnknown::CTSUnknown;

    void CreateScrapStorage() override {}
    void Clear() override {}
    bool16 IsEmpty() const override { return kFalse; }
    bool16 CanInternalizeData(DragDrop::Flavor flavor) const override {
        return flavor == GetFlavor() ? kTrue : kFalse;
    }
    bool16 CanConvertExternalFlavor(DragDrop::Flavor) const override { return kFalse; }
    std::int32_t AddInternalizeableFlavorsToList(DragDrop::Flavor* flavors, std::int32_t capacity) const override {
        return ownFlavor(flavors, capacity);
    }
    std::int32_t AddExternalizeableFlavorsToList(DragDrop::Flavor* flavors, std::int32_t capacity) const override {
        return ownFlavor(flavors, capacity);
    }
    void ExternalizePromises() override {}
    // Inside the host the data stays on the handler's boss: nothing is written.
    ErrorCode Externalize(ITSUnknown*, DragDrop::Flavor flavor, ITSStream*) override {
        return flavor == GetFlavor() ? kSuccess : kFailure;
    }
    ErrorCode Internalize(ITSUnknown* dataObject, DragDrop::Flavor flavor, ITSStream*) override {
        return Internalize(dataObject, flavor);
    }
    ErrorCode Internalize(ITSUnknown*, DragDrop::Flavor flavor) override {
        return CanInternalizeData(flavor) ? kSuccess : kFailure;
    }

private:
    std::int32_t ownFlavor(DragDrop::Flavor* flavors, std::int32_t capacity) const {
        if (flavors && capacity > 0) flavors[0] = GetFlavor();
        return 1;
    }
};
