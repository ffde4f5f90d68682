#pragma once

#include "tsreader/ReaderTypes.h"

#include <cstdint>

// The framework's identifier of an element, as the module keeps it.
struct MVID_MVType {
    static constexpr uint32_t kNoIdentifier = 0xFFFFFFFF;
    static constexpr uint32_t kNoType = 254;

    MVID_MVType() = default;
    MVID_MVType(uint32_t identifier, uint32_t type) : id(identifier), mvType(type), valid(1) {}
    MVID_MVType(const MVID_MVType& other) : id(other.id), mvType(other.mvType), valid(1) {}
    MVID_MVType& operator=(const MVID_MVType& other) {
        id = other.id;
        mvType = other.mvType;
        valid = 1;
        return *this;
    }
    ~MVID_MVType() { valid = 0; }
    bool operator==(const MVID_MVType& other) const { return id == other.id && mvType == other.mvType; }

    uint32_t id = kNoIdentifier;
    uint32_t mvType = kNoType;
    uint32_t valid = 0;
};

// A record by table and index.
struct TID_RIX {
    TID tid = kNoTID;
    RIX rix = kNoRecord;
    bool IsValid() const { return tid != kNoTID && rix != kNoRecord; }
    bool operator==(const TID_RIX& other) const { return tid == other.tid && rix == other.rix; }
};

// A record by table and persistent identifier.
struct TID_RID {
    TID tid = kNoTID;
    RID rid = kNoRecord;
    bool IsValid() const { return tid != kNoTID && rid != kNoRecord; }
};
