// Holders of font-engine objects: counted through the engine's own base
// AddRef and Release rather than the container's.
#pragma once

#include "kivhandles/ClientHandles.h"

namespace KIV_T_MT {

using kivclient::FZBaseRows;
using kivclient::FZCMapRows;
using kivclient::FZEncodingRows;
using kivclient::FZFontDictRows;
using kivclient::FZFontInstanceRows;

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
    // The nth component of a composite font and its encoding.
    CFZFontDict GetNthComponent(KIVInt32 index) const;
    CFZEncoding GetNthComponentEncoding(KIVInt32 index) const;

private:
    FZObjectRef ref_;
};

class CFZFontInstance {
public:
    // A new instance of the font under the matrix.
    CFZFontInstance(const CFZFontDict& font, const KIVMatrix* matrix);
    KIVContainer get() const { return ref_.get(); }

private:
    FZObjectRef ref_;
};

}  // namespace KIV_T_MT
