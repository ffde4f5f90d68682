// The plug-in's utilities on the host's utilities object.
#include "kivclient/KIV_NT_NMT.h"
#include "lintel/CTSUnknown.h"
#include "lintel/IPortHolder.h"
#include "lintel/IViewPortAttributes.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "vividoc/HostObjects.h"
#include "vividoc/InfoDictionary.h"
#include "vividoc_capture/CapturePaths.h"
#include "vividoc_capture/IVividocUtils.h"
#include "vividoc_capture/PlacedGraphic.h"
#include "vividoc_helpers/ExportColors.h"

#include <new>

namespace vividoc {
namespace {

using KIV_NT_NMT::KIVStringAtom;

constexpr std::int32_t kExportPortAttribute = 0x20501;
constexpr std::int32_t kAttribute20505 = 0x20505;
constexpr KIVInt32 kPortKind6 = 6;

// Turns an error the host answers into a raised one, so code after a wrapped call runs only on
// success.
void Check(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

// Keeps the dictionary alive for as long as the wrapper lives. GetHandle lends the handle and
// takes no reference for the caller.
class DictionaryImpl final : public IVividocUtils::Dictionary {
public:
    explicit DictionaryImpl(InfoDictionary dictionary) : dictionary_(std::move(dictionary)) {}

    void Set(const char* name, void* value, OXMValueAddRefProc addRef, OXMValueReleaseProc release) override {
        const KIVStringAtom key(name);
        Check(dictionary_.writeProc<kivclient::OXMDictionaryRows::Set>()(dictionary_.get(), key.atom(), value,
                                                                         addRef, release));
    }
    // A host error is raised, not answered as null. The value starts as null, so null comes back
    // when the host succeeds without writing one.
    void* Get(const char* name) override {
        const KIVStringAtom key(name);
        void* value = nullptr;
        Check(dictionary_.readProc<kivclient::OXMConstDictionaryRows::Get>()(&value, dictionary_.get(),
                                                                             key.atom()));
        return value;
    }
    KIVContainer GetHandle() const override { return dictionary_.get(); }

private:
    InfoDictionary dictionary_;
};

// A null object, a missing attributes interface, an attribute that GetAttr does not answer and a
// stored 0 all give false. The order of the tests matters: the pointer is checked before the call,
// and value counts only once GetAttr has succeeded.
bool TrueAttribute(ITSUnknown* object, std::int32_t attribute) {
    if (object == nullptr) return false;
    const InterfacePtr<IViewPortAttributes> attributes(
        static_cast<IViewPortAttributes*>(object->QueryInterface(kViewPortAttributesIID)));
    std::int32_t value = 0;
    return attributes && attributes->GetAttr(attribute, &value) && value != 0;
}

// The port is the holder's and no reference is added here, so callers wrap it in a handle of their
// own at once.
KIVContainer HeldPort(ITSUnknown* object) {
    if (object == nullptr) return nullptr;
    const InterfacePtr<IPortHolder> holder(static_cast<IPortHolder*>(object->QueryInterface(kPortHolderIID)));
    return holder ? holder->GetPort() : nullptr;
}

// The caller's own reference to the handle's object, null for none.
KIVContainer NewReference(const CROVColorSpace& space) {
    // The temporary takes a reference and release() gives it up without dropping it. The object
    // therefore outlives the local handles in GetExportColorSpace, which let go when that method
    // returns.
    return space.empty() ? nullptr : KIVContainerRef(space.get()).release();
}

}  // namespace

class VividocUtils final : public CTSUnknown<IVividocUtils> {
public:
    using CTSUnknown::CTSUnknown;

    Dictionary* NewDictionary() override {
        InfoDictionary dictionary = NewInfoDictionary();
        if (dictionary.empty()) return nullptr;
        // A failed allocation gives null, like a dictionary that could not be made, so callers
        // have one test for both.
        return new (std::nothrow) DictionaryImpl(std::move(dictionary));
    }

    bool IsExportPort(ITSUnknown* object) override { return TrueAttribute(object, kExportPortAttribute); }
    bool HasAttribute20505(ITSUnknown* object) override { return TrueAttribute(object, kAttribute20505); }

    bool IsPortKind6(ITSUnknown* object) override {
        const CROVPort port(HeldPort(object));
        // The procedure is looked up through the port itself, so an empty handle has to leave
        // first.
        if (port.empty()) return false;
        return port.proc<kivclient::ROVPortRows::GetPortType>()(port.get()) == kPortKind6;
    }

    // Without derive the answer is the export RGB space itself. With it, a new space is built from
    // that space's profile or, when it has none, from its family number. The caller owns one
    // reference to whichever comes back, and null means no space could be had.
    KIVContainer GetExportColorSpace(IDocument*, bool derive) override {
        const CROVColorSpace space = MakeExportRGBColorSpace();
        if (space.empty()) return nullptr;
        if (!derive) return NewReference(space);
        using Rows = kivclient::ROVColorSpaceRows;
        KIVContainer profile = nullptr;
        Check(space.proc<Rows::GetProfile>()(space.get(), &profile));
        // The profile is lent; the derived space holds its own.
        if (profile) return NewReference(NewROVCalColorSpace(profile, true, false, false, false, false));
        KIVInt32 family = 0;
        Check(space.proc<Rows::GetFamily>()(space.get(), &family));
        return NewReference(NewROVBaseColorSpace(family, true, true, false, false, false));
    }

    bool DrawPlacedGraphic(ITSUnknown* shape, KIVContainer image, KIVContainer port, const TSRect& bounds,
                           std::int32_t value, EPSPaintCallback* callback) override {
        // The qualifier is needed: inside the class the bare name finds this method, which hides
        // the free function.
        return vividoc::DrawPlacedGraphic(shape, image, CROVPort(port), bounds, value, callback);
    }

    // Only record[1] is read, and it must have been stored as an ITSUnknown pointer, since the
    // cast from void* adjusts nothing. An object that is not an export port, or holds no port,
    // gets a default TSMatrix.
    TSMatrix GetExportPortMatrix(void* const (&record)[2]) override {
        auto* object = static_cast<ITSUnknown*>(record[1]);
        if (!IsExportPort(object)) return {};
        const CROVGStatePort state(HeldPort(object));
        if (state.empty()) return {};
        const KIVMatrix m = GetGStateMatrix(state);
        return {m.a, m.b, m.c, m.d, m.tx, m.ty};
    }
};

}  // namespace vividoc

using vividoc::VividocUtils;
REGISTER_IMPLEMENTATION(VividocUtils, 0x20502, false);
