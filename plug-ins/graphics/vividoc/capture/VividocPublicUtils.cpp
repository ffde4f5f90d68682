// What the plug-in offers the host's other parts: hyperlink groups around the
// items drawn into the export port, and the export's size computations.
#include "lintel/CTSUnknown.h"
#include "lintel/CreateObject.h"
#include "lintel/IViewGraphicsPort.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SessionPreferences.h"
#include "lintel/VividocGroupNames.h"
#include "shell/RegisterImplementation.h"
#include "vividoc_capture/HyperlinkInfo.h"
#include "vividoc_capture/IVividocPublicUtils.h"
#include "vividoc_capture/IVividocUtils.h"
#include "vividoc_helpers/ItemBounds.h"
#include "vividoc_helpers/PageGeometry.h"
#include "vividoc_settings/ISWFExportPreferences.h"

namespace vividoc {
namespace {

// The port's answer given back: the caller learns only whether it failed.
std::int32_t Answered(KIVErr error) {
    // The wrapper lives until the return value has been worked out from the pointer, then gives
    // the error back.
    const KIV_NT_NMT::CKIVError given(error);
    return error ? 1 : 0;
}

// The source reference decides alone where the item has one: an invalid source UID answers false,
// and the item's own source interface is not asked.
bool IsSource(ITSUnknown* item) {
    IDataBase* database = item ? GetDataBase(item) : nullptr;
    if (database == nullptr) return false;
    if (const InterfacePtr<IHyperlinkSourceRef> reference(
            static_cast<IHyperlinkSourceRef*>(item->QueryInterface(kHyperlinkSourceRefIID)));
        reference)
        return reference->GetSourceUID() != kInvalidUID;
    // Reached only by items without a source reference. Such an item counts when its hyperlink is
    // found in the item's own database.
    const InterfacePtr<IHyperlinkSource> source(
        static_cast<IHyperlinkSource*>(item->QueryInterface(kHyperlinkSourceIID)));
    return source && FindHyperlink(database, source->GetHyperlinkUID());
}

}  // namespace

// Keeps no state between calls: the port and the item come in as arguments, and the interfaces are
// queried anew each time.
class VividocPublicUtils final : public CTSUnknown<IVividocPublicUtils> {
public:
    using CTSUnknown::CTSUnknown;

    // False means that no group was begun, so there is nothing for EndHyperlink to close. True
    // means that the group was sent to the port, whatever the port answered.
    bool BeginHyperlink(ITSUnknown* port, ITSUnknown* item, const TSRect* bounds, const TSMatrix* matrix) override {
        if (port == nullptr) return false;
        const InterfacePtr<IViewGraphicsPort> view(
            static_cast<IViewGraphicsPort*>(port->QueryInterface(kViewGraphicsPortIID)));
        if (!view) return false;
        // Bounds and matrix may both be null here, which is how BeginHyperlinkForItem calls.
        const InfoDictionary dictionary = NewHyperlinkDictionary(item, bounds, matrix);
        if (dictionary.empty()) return false;
        // The port takes its own reference on the dictionary.
        Answered(view->BeginGroup(TSString::FromUTF8(kHyperlinkGroup), dictionary.get()));
        return true;
    }
    bool BeginHyperlinkForItem(ITSUnknown* port, ITSUnknown* item) override {
        return BeginHyperlink(port, item, nullptr, nullptr);
    }
    // Closes by the same group name that BeginHyperlink opened. The answer is 0 also when the port
    // is null or has no view interface; 1 comes only from an error of EndGroup.
    std::int32_t EndHyperlink(ITSUnknown* port) override {
        const InterfacePtr<IViewGraphicsPort> view(
            port ? static_cast<IViewGraphicsPort*>(port->QueryInterface(kViewGraphicsPortIID)) : nullptr);
        return view ? Answered(view->EndGroup(TSString::FromUTF8(kHyperlinkGroup))) : 0;
    }

    bool IsHyperlinkSource(ITSUnknown* port, ITSUnknown* item) override {
        const InterfacePtr<IVividocUtils> utils(
            static_cast<IVividocUtils*>(UtilsBoss::QueryUtils(kVividocUtilsIID)));
        // The port and the export preference are tested before the item, so outside an export, or
        // with hyperlinks left out, the item is not looked at.
        if (!utils || !utils->IsExportPort(port)) return false;
        const InterfacePtr<ISWFExportPreferences> preferences(QuerySessionPreferences<ISWFExportPreferences>());
        if (!preferences || preferences->GetIncludeHyperlinks() == kFalse) return false;
        return IsSource(item);
    }

    void GetMaxItemSize(const UIDList& items, bool useGeometry, double& width, double& height) override {
        // The namespace is spelled out because the plain name would find this method instead of
        // the free function. ComputeMovieFrameSize below needs it for the same reason.
        vividoc::GetMaxItemSize(items, useGeometry, 3, width, height);
    }
    void ComputeMovieFrameSize(double pageWidth, double pageHeight, const FitSettings& fit, std::int32_t& width,
                               std::int32_t& height) override {
        const FrameSize size = vividoc::ComputeMovieFrameSize(pageWidth, pageHeight, fit);
        width = size.width;
        height = size.height;
    }
};

}  // namespace vividoc

using vividoc::VividocPublicUtils;
REGISTER_IMPLEMENTATION(VividocPublicUtils, 0x20519, false);
