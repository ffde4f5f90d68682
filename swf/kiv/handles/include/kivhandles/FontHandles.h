// Holders of font-engine objects: counted through the engine's own base
// AddRef and Release rather than the container's.
#pragma once

#include "kivhandles/ClientHandles.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace KIV_T_MT {

using kivclient::FZBaseRows;
using kivclient::FZCMapRows;
using kivclient::FZEncodingRows;
using kivclient::FZFontDictRows;
using kivclient::FZFontInstanceRows;
using kivclient::FZTranslatorRows;

// One reference to a font-engine object; release goes through the base table
// as last bound, and a null object is never released.
class FZObjectRef {
public:
    FZObjectRef() = default;
    // Adds a reference unless adopted; a base table that cannot be bound raises "Missing Interface".
    FZObjectRef(KIVContainer object, bool adopt);
    FZObjectRef(const FZObjectRef& other) : FZObjectRef(other.object_, false) {}
    FZObjectRef& operator=(const FZObjectRef& other);
    ~FZObjectRef();

    KIVContainer get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    KIVContainer object_ = nullptr;
};

// The static table of a font-engine interface, current for the host's counter.
template <typename Rows>
KIVStaticTable<Rows>& fontTable() {
    auto* table = hostTable<Rows>.get();
    if (table == nullptr) ThrowMissingInterface();
    return *table;
}

class CFZCMap {
public:
    CFZCMap() = default;
    CFZCMap(KIVContainer cmap, bool adopt) : ref_(cmap, adopt) {}
    KIVContainer get() const { return ref_.get(); }
    // The name as an atom holder (its C string with it).
    KIVStringAtom GetName() const;

private:
    FZObjectRef ref_;
};

class CFZEncoding {
public:
    CFZEncoding() = default;
    CFZEncoding(KIVContainer encoding, bool adopt) : ref_(encoding, adopt) {}
    KIVContainer get() const { return ref_.get(); }
    CFZCMap GetCMap() const;

private:
    FZObjectRef ref_;
};

class CFZFontDict {
public:
    CFZFontDict() = default;
    CFZFontDict(KIVContainer font, bool adopt) : ref_(font, adopt) {}
    KIVContainer get() const { return ref_.get(); }
    explicit operator bool() const { return static_cast<bool>(ref_); }

    KIVStringAtom GetFontName() const;
    // bit 0 italic, bit 1 bold
    KIVInt32 GetStyle() const;
    KIVInt32 GetFontTechnology() const;
    KIVInt32 GetUnitsPerEm() const;
    struct Metrics {
        float ascent = 0, descent = 0, leading = 0;
    };
    // At unit size.
    Metrics GetHorizontalMetrics() const;
    // {x0, y0, x1, y1} at unit size.
    void GetIdeoEmBBox(float box[4]) const;
    // The nth component of a composite font, its encoding and its matrix.
    KIVInt32 GetNumComponents() const;
    CFZFontDict GetNthComponent(KIVInt32 index) const;
    CFZEncoding GetNthComponentEncoding(KIVInt32 index) const;
    KIVMatrix GetNthComponentMatrix(KIVInt32 index) const;
    // The composite-font mapping table, read in two passes; empty for other fonts.
    std::vector<std::uint8_t> GetMappingTable() const;

private:
    FZObjectRef ref_;
};

class CFZFontInstance {
public:
    // A new instance of the font under the matrix.
    CFZFontInstance(const CFZFontDict& font, const KIVMatrix* matrix);
    KIVContainer get() const { return ref_.get(); }
    // The glyph's advance through the instance's matrix: x, y.
    std::pair<float, float> GetWidth(KIVUInt32 glyph) const;

private:
    FZObjectRef ref_;
};

// The host's predefined encoding of that number (13: Unicode).
CFZEncoding NewFZPredefinedEncoding(KIVInt32 which);
// A translator between the encoding and the font's glyphs.
FZObjectRef NewFZTranslator(const CFZEncoding& encoding, const CFZFontDict& font);

}  // namespace KIV_T_MT
