#include "kivhandles/FontHandles.h"

#include "kiv/kiv_fz.h"

#include <utility>

namespace KIV_T_MT {

FZObjectRef::FZObjectRef(KIVContainer object, bool adopt) : object_(object) {
    if (object_ == nullptr || adopt) return;
    auto* base = hostTable<FZBaseRows>.get();
    if (base == nullptr) {
        object_ = nullptr;
        ThrowMissingInterface();
    }
    base->proc<FZBaseAddRefProc>(FZBaseRows::AddRef)(object_);
}

FZObjectRef& FZObjectRef::operator=(const FZObjectRef& other) {
    FZObjectRef copy(other);
    std::swap(object_, copy.object_);
    return *this;
}

FZObjectRef::~FZObjectRef() {
    auto release = hostTable<FZBaseRows>.proc<FZBaseReleaseProc>(FZBaseRows::Release);
    if (object_ && release) release(object_);
}

KIVStringAtom CFZCMap::GetName() const {
    KIVAtom name = nullptr;
    Check(fontTable<FZCMapRows>().proc<FZCMapGetNameProc>(FZCMapRows::GetName)(get(), &name));
    return KIVStringAtom::adopt(name);
}

CFZCMap CFZEncoding::GetCMap() const {
    KIVContainer cmap = nullptr;
    Check(fontTable<FZEncodingRows>().proc<FZEncodingGetCMapProc>(FZEncodingRows::GetCMap)(get(), &cmap));
    return CFZCMap(cmap, false);
}

KIVStringAtom CFZFontDict::GetFontName() const {
    KIVAtom name = nullptr;
    Check(fontTable<FZFontDictRows>().proc<FZFontDictGetFontNameProc>(FZFontDictRows::GetFontName)(get(),
                                                                                                   &name));
    return KIVStringAtom::adopt(name);
}

KIVInt32 CFZFontDict::GetStyle() const {
    KIVInt32 style = 0;
    Check(fontTable<FZFontDictRows>().proc<FZFontDictGetStyleProc>(FZFontDictRows::GetStyle)(get(), &style));
    return style;
}

CFZFontDict CFZFontDict::GetNthComponent(KIVInt32 index) const {
    KIVContainer component = nullptr;
    Check(fontTable<FZFontDictRows>().proc<FZFontDictGetNthATCComponentProc>(
        FZFontDictRows::GetNthATCComponent)(get(), index, &component));
    return CFZFontDict(component, false);
}

CFZEncoding CFZFontDict::GetNthComponentEncoding(KIVInt32 index) const {
    KIVContainer encoding = nullptr;
    Check(fontTable<FZFontDictRows>().proc<FZFontDictGetNthATCEncodingProc>(
        FZFontDictRows::GetNthATCEncoding)(get(), index, &encoding));
    return CFZEncoding(encoding, false);
}

CFZFontInstance::CFZFontInstance(const CFZFontDict& font, const KIVMatrix* matrix) {
    KIVContainer instance = nullptr;
    Check(fontTable<FZFontInstanceRows>().proc<FZFontInstanceNewFontInstanceProcV3>(
        FZFontInstanceRows::NewFontInstance)(&instance, font.get(), matrix));
    ref_ = FZObjectRef(instance, true);
}

}  // namespace KIV_T_MT
