/*
 * Reads fonts, encodings and character maps through the font engine's tables, and makes font
 * instances, encodings and translators. FZObjectRef carries the ownership for the objects: its
 * flag says whether a reference is taken over (true) or added (false). Objects looked up from
 * another object are wrapped with false, newly made ones with true. The getters share one pattern:
 * a local is preset, its address goes to the host, and Check runs before the local is used.
 */
#include "kivhandles/FontHandles.h"

#include "kiv/kiv_fz.h"

#include <algorithm>
#include <utility>

namespace KIV_T_MT {

// With adopt the caller's reference is taken over; without it one is added through the base table,
// which must be bindable or the constructor throws. A null object needs no table at all.
FZObjectRef::FZObjectRef(KIVContainer object, bool adopt) : object_(object) {
    if (object_ == nullptr || adopt) return;
    auto* base = hostTable<FZBaseRows>.get();
    if (base == nullptr) {
        object_ = nullptr;
        ThrowMissingInterface();
    }
    base->proc<FZBaseRows::AddRef>()(object_);
}

// The copy takes its reference before the old object is let go, so assigning a handle to itself
// works, and a throw while copying leaves this handle unchanged. After the swap the copy's
// destructor releases the old object.
FZObjectRef& FZObjectRef::operator=(const FZObjectRef& other) {
    FZObjectRef copy(other);
    std::swap(object_, copy.object_);
    return *this;
}

FZObjectRef::~FZObjectRef() {
    // The entry is read without get() and tested for null: when there is no Release to call, the
    // destructor leaves the reference alone rather than throw.
    auto release = hostTable<FZBaseRows>.proc<FZBaseRows::Release>();
    if (object_ && release) release(object_);
}

KIVStringAtom CFZCMap::GetName() const {
    KIVAtom name = nullptr;
    Check(fontTable<FZCMapRows>().proc<FZCMapRows::GetName>()(get(), &name));
    return KIVStringAtom::adopt(name);
}

CFZCMap CFZEncoding::GetCMap() const {
    KIVContainer cmap = nullptr;
    Check(fontTable<FZEncodingRows>().proc<FZEncodingRows::GetCMap>()(get(), &cmap));
    // False, because the map belongs to the encoding: the new handle adds a reference of its own.
    return CFZCMap(cmap, false);
}

KIVStringAtom CFZFontDict::GetFontName() const {
    KIVAtom name = nullptr;
    Check(fontTable<FZFontDictRows>().proc<FZFontDictRows::GetFontName>()(get(), &name));
    return KIVStringAtom::adopt(name);
}

KIVInt32 CFZFontDict::GetStyle() const {
    KIVInt32 style = 0;
    Check(fontTable<FZFontDictRows>().proc<FZFontDictRows::GetStyle>()(get(), &style));
    return style;
}

namespace {

// Slot is a template argument, so the function's type follows from it and a call with the wrong
// arguments does not compile.
template <FZFontDictRows::Slot Slot>
kiv::ProcAt<FZFontDictRows, Slot> fontRow() {
    return fontTable<FZFontDictRows>().proc<Slot>();
}

}  // namespace

KIVInt32 CFZFontDict::GetFontTechnology() const {
    KIVInt32 technology = 0;
    Check(fontRow<FZFontDictRows::GetFontTechnology>()(get(), &technology));
    return technology;
}

KIVInt32 CFZFontDict::GetUnitsPerEm() const {
    KIVInt32 units = 0;
    Check(fontRow<FZFontDictRows::GetUnitsPerEm>()(get(), &units));
    return units;
}

CFZFontDict::Metrics CFZFontDict::GetHorizontalMetrics() const {
    Metrics metrics;
    Check(fontRow<FZFontDictRows::GetHorizontalMetrics>()(get(), &metrics.ascent, &metrics.descent,
                                                          &metrics.leading));
    return metrics;
}

void CFZFontDict::GetIdeoEmBBox(float box[4]) const {
    Check(fontRow<FZFontDictRows::GetIdeoEmBBox>()(get(), box));
}

KIVInt32 CFZFontDict::GetNumComponents() const {
    KIVInt32 count = 0;
    Check(fontRow<FZFontDictRows::GetNumATCComponents>()(get(), &count));
    return count;
}

KIVMatrix CFZFontDict::GetNthComponentMatrix(KIVInt32 index) const {
    // Stays the identity if the host succeeds without writing a matrix.
    KIVMatrix matrix{1, 0, 0, 1, 0, 0};
    Check(fontRow<FZFontDictRows::GetNthATCMatrix>()(get(), index, &matrix));
    return matrix;
}

// Asks twice: a null buffer yields the size, then a buffer of that size is filled. A size of 0
// ends after the first call.
std::vector<std::uint8_t> CFZFontDict::GetMappingTable() const {
    const auto query = fontRow<FZFontDictRows::GetATCCFMA>();
    KIVUInt32 size = 0;
    Check(query(get(), nullptr, &size));
    std::vector<std::uint8_t> table(size);
    if (size == 0) return table;
    Check(query(get(), table.data(), &size));
    // The second call may change size. From 100 to 80 the table is cut to 80; from 100 to 120 it
    // stays at 100, as no more room was given to the host.
    table.resize(std::min<size_t>(size, table.size()));
    return table;
}

CFZFontDict CFZFontDict::GetNthComponent(KIVInt32 index) const {
    KIVContainer component = nullptr;
    Check(fontTable<FZFontDictRows>().proc<FZFontDictRows::GetNthATCComponent>()(get(), index, &component));
    return CFZFontDict(component, false);
}

CFZEncoding CFZFontDict::GetNthComponentEncoding(KIVInt32 index) const {
    KIVContainer encoding = nullptr;
    Check(fontTable<FZFontDictRows>().proc<FZFontDictRows::GetNthATCEncoding>()(get(), index, &encoding));
    return CFZEncoding(encoding, false);
}

CFZFontInstance::CFZFontInstance(const CFZFontDict& font, const KIVMatrix* matrix) {
    KIVContainer instance = nullptr;
    Check(fontTable<FZFontInstanceRows>().proc<FZFontInstanceRows::NewFontInstance>()(&instance, font.get(),
                                                                                      matrix));
    // The new instance arrives with a reference already counted for the caller; adding another
    // would keep it alive for good.
    ref_ = FZObjectRef(instance, true);
}

std::pair<float, float> CFZFontInstance::GetWidth(KIVUInt32 glyph) const {
    float ax = 0, ay = 0;
    Check(fontTable<FZFontInstanceRows>().proc<FZFontInstanceRows::GetWidth>()(get(), glyph, &ax, &ay));
    return {ax, ay};
}

CFZEncoding NewFZPredefinedEncoding(KIVInt32 which) {
    KIVContainer encoding = nullptr;
    Check(fontTable<FZEncodingRows>().proc<FZEncodingRows::NewFromPreDefEncoding>()(&encoding, which));
    return CFZEncoding(encoding, true);
}

FZObjectRef NewFZTranslator(const CFZEncoding& encoding, const CFZFontDict& font) {
    KIVContainer translator = nullptr;
    Check(fontTable<FZTranslatorRows>().proc<FZTranslatorRows::NewTranslator>()(&translator, encoding.get(),
                                                                                font.get()));
    return FZObjectRef(translator, true);
}

}  // namespace KIV_T_MT
