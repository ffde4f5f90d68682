#pragma once

#include "tsmodule/GeometryGetters.h"
#include "tsmodule/MapKeys.h"
#include "tsmodule/ModuleContainers.h"

#include <utility>

// Objects grouped together; its members are elements of their own too.
class TS65Group : public TS65PlacedElement<MVGGroup> {
public:
    TS65Group(DrawingGeometryHold geometry, tsmodule::ModuleVector<MVID_MVType> members)
        : TS65PlacedElement(std::move(geometry)), fMembers(std::move(members)) {}

    Value* GetMemberList() override;

private:
    tsmodule::ModuleVector<MVID_MVType> fMembers;
};
