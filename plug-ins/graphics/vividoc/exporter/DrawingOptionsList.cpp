/*
 * Prepares a view for drawing an item. HandDrawingOptions gives the view's drawing options their
 * destination, target document, containing spread, mode, image settings and pipeline segments, and
 * ConfigureFlattening sets up transparency flattening for the same kind of view. Objects are
 * looked up from the item's database; one that cannot be found is handed on as null.
 */
#include "DrawingOptionsList.h"

#include "lintel/CreateObject.h"
#include "lintel/IDocument.h"
#include "lintel/IPortHolder.h"
#include "lintel/ITransparency.h"
#include "lintel/IViewPortAttributes.h"
#include "lintel/InterfacePtr.h"
#include "vividoc/HostObjects.h"
#include "vividoc_exporter/VividocExporter.h"
#include "vividoc_helpers/ExportColors.h"
#include "vividoc_helpers/FlatteningHelpers.h"
#include "vividoc_helpers/ItemBounds.h"
#include "vividoc_helpers/NumericHelpers.h"

namespace vividoc {
namespace {

// Empty for a missing database or an invalid UID, so callers can chain lookups without testing
// each step.
InterfacePtr<ITSUnknown> instantiate(const UIDRef& object, TSIID iid) {
    if (!object.database || object.uid == kInvalidUID) return {};
    return InterfacePtr<ITSUnknown>(object.database->Instantiate(object.uid, iid));
}

DrawingImageSettings imageSettingsOf(const VividocExportOptions& options) {
    // Only types 1 to 3 are passed on; anything else, such as 0 or 5, becomes 0.
    const std::int32_t kind = options.resamplingType >= 1 && options.resamplingType <= 3 ? options.resamplingType : 0;
    const DrawingImageSettings::Images images{std::int32_t(RoundUpReal(options.rasterResolution)),
                                              std::int32_t(RoundUpReal(options.resamplingThreshold)), kind};
    DrawingImageSettings settings;
    // One set of values serves colour, greyscale and monochrome images alike.
    settings.colour = settings.greyscale = settings.monochrome = images;
    return settings;
}

}  // namespace

void HandDrawingOptions(ITSUnknown* view, const UIDRef& item, const VividocExportOptions& options,
                        std::int32_t mode) {
    const InterfacePtr<IDrawingOptions> drawing(view, UseDefaultIID());
    if (!drawing) return;
    const InterfacePtr<ITSUnknown> document =
        item.database ? instantiate(UIDRef{item.database, item.database->GetRootUID()}, kDocumentIID)
                      : InterfacePtr<ITSUnknown>();
    // The mode decides what the destination is: the document's flattener settings when flattening,
    // an RGB colour space otherwise.
    if (mode == kDrawModeFlattening) {
        const KIVContainerRef settings = GetFlattenerSettings(static_cast<IDocument*>(document.get()));
        drawing->SetDestination(settings.get());
    } else {
        const CROVColorSpace space = MakeExportRGBColorSpace();
        drawing->SetDestination(space.get());
    }
    drawing->SetTarget(document.get());
    const InterfacePtr<ITSUnknown> container = instantiate(GetContainingItemRef(item), kSpreadIID);
    drawing->SetContainingItem(container.get());
    drawing->SetDrawMode(mode);
    const auto* target = static_cast<const IDocument*>(document.get());
    // The settings' UID comes from the document and is looked up in the item's own database;
    // without a document it is null.
    const InterfacePtr<ITSUnknown> settings =
        target && item.database ? instantiate(UIDRef{item.database, target->GetDrawingSettingsUID()},
                                              kDrawingSettingsIID)
                                : InterfacePtr<ITSUnknown>();
    drawing->SetDrawingSettings(settings.get());
    drawing->SetImageSettings(imageSettingsOf(options));
    // Outside flattening an EPS decoder segment is added first; the overprint segment is added in
    // either mode.
    if (mode != kDrawModeFlattening) {
        const CGPLineSegment decoder = NewEPSDecoderSegment(true, true, true);
        drawing->AddPipelineSegment(decoder.get(), kTrue);
    }
    const CGPLineSegment overprint = NewStripOverprintSegment();
    drawing->AddPipelineSegment(overprint.get(), kTrue);
}

void ConfigureFlattening(ITSUnknown* view, const UIDRef& item, const VividocExportOptions& options) {
    const InterfacePtr<ITransparencyUtils> utils(
        static_cast<ITransparencyUtils*>(UtilsBoss::QueryUtils(kTransparencyUtilsIID)));
    // Without the host's transparency utilities the view is left as it was.
    if (!utils) return;
    const InterfacePtr<IViewPortAttributes> attributes(view, UseDefaultIID());
    utils->ConfigureForFlattening(GetWorkspaceDataBase(), options.flattenerStyle,
                                  options.flattenerOption ? kTrue : kFalse, item, attributes.get());
}

}  // namespace vividoc
