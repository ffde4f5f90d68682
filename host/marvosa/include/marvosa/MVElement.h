#pragma once

#include "marvosa/MVMemory.h"

#include <cstdint>

// Element type numbers, named after the element classes without "MVG".
namespace EL {
enum ElementTypeEnum : uint32_t {
#define MVG_CLASS(name, type) name = type,
#define MVG_LIST(name, type) name = type,
#define MVG_LIST_CLASS(name, type) name = type,
#define MVG_GET(name, slot, getter)
#define MVG_END(name)
#include "marvosa/MVGClasses.inc"
};
}  // namespace EL

// One element of a converted document. Identifiers are given at construction,
// from 1 upward and never again in the process; 0 and 0xFFFFFFFF are never
// given. An element owns the children added to it and deletes them first.
class MARVOSA_API Element : public MVServiceAllocated {
public:
    explicit Element(uint32_t type);
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // Takes the child: 1. Refused (0) for null, the element itself, an element
    // that already has a parent, or one of the element's own ancestors.
    uint16_t AddChild(Element* child);
    uint32_t GetChildCount() const;
    // From 0, in the order added; null outside.
    Element* GetNthChild(uint32_t index) const;
    uint32_t GetID() const { return fID; }
    uint32_t GetElementType() const { return fType; }

private:
    uint32_t fID;
    uint32_t fType;
};

// The nesting depth that applies to the next element a reader returns.
class MARVOSA_API ElementUtil {
public:
    static int32_t GetChunkStatus();
    static void BeginChunk();
    // Refused below 0.
    static void EndChunk();
};
