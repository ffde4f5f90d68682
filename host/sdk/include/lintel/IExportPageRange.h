#pragma once

#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"

#include <cstdint>

// The host's page-range data of an export (implementation 0x252B): which pages
// an export takes. Export plug-ins put it on their bosses under interface IDs
// of their own, so it has no default interface ID.
class IExportPageRange : public ITSUnknown {
public:
    // 0: all pages; 1: the pages the range text names (the host's page-range notation).
    virtual void SetRangeKind(std::int32_t kind) = 0;
    virtual void SetRangeText(TSString text) = 0;
    virtual std::int32_t GetRangeKind() const = 0;
    virtual TSString GetRangeText() const = 0;
    virtual void CopyFrom(const IExportPageRange* source) = 0;

protected:
    ~IExportPageRange() = default;
};
