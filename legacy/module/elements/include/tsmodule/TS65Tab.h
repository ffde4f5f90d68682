#pragma once

#include "marvosa/MVG.h"
#include "tsmodule/RecordCopy.h"

#include <windows.h>

// One tab stop from its 4-byte tab entry.
class TS65Tab : public MVGTab, public Element {
public:
    // Takes the entry copy (module memory), which may be null.
    explicit TS65Tab(tsmodule::OwnedBytes entry) : Element(kElementType), fEntry(std::move(entry)) {}

    Value* GetLeader() override;
    Value* GetPosition() override;
    Value* GetAlignment() override;

private:
    tsmodule::OwnedBytes fEntry;
};
