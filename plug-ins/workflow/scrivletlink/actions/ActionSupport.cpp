/*
 * Answers what the menu actions and the check-out prompt need to know before they work: the
 * product, the suite, the mouse position, the user's consent and a usable exporter. The functions
 * hold no state of their own and look the services up anew at each call, so a caller that asks
 * often in one pass keeps the result itself, as UpdateSuites does. A missing service comes back as
 * a null pointer or a MousePoint that is not valid.
 */
#include "ActionSupport.h"

#include "WorkflowLookups.h"

#include "lintel/CAlert.h"
#include "lintel/ISelection.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "lintel/IWindowPort.h"
#include "lintel/Product.h"

#include <cmath>
#include <limits>

namespace scrivletlink {
namespace {

constexpr std::uint32_t kNoUndoAlertID = 0x18F01;
constexpr std::int16_t kCancelAnswer = 3;

// A coordinate the host handed over as a whole number, kept within 32 bits.
std::int32_t wholeNumber(double value) {
    // Only NaN differs from itself; it has to leave before the rounding, which gives no defined
    // result for it.
    if (!(value == value)) return 0;
    const double limit = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // Both limits are tested before rounding because lround's result is unspecified once it leaves
    // the range of long. What passes is rounded with halves away from zero: 10.5 becomes 11 and
    // -10.5 becomes -11.
    if (value >= limit) return std::numeric_limits<std::int32_t>::max();
    if (value <= -limit - 1) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::lround(value));
}

}  // namespace

bool isCompanionProduct() {
    const std::uint32_t featureSet = Product::GetLocale() >> 16;
    // This is the top byte of the 32-bit locale: 0x02000000 gives feature set 0x0200 and high byte
    // 0x02, so true; 0x01FF0000 gives 0x01, so false, since the low byte FF is not looked at.
    const std::uint32_t highByte = (featureSet >> 8) & 0xFF;
    return highByte == 0x02 || highByte == 0xFF;
}

InterfacePtr<IScrivletBridgeSelectionSuite> componentSuite(ITSUnknown* component) {
    return InterfacePtr<IScrivletBridgeSelectionSuite>(component, kScrivletBridgeSuiteIID);
}

InterfacePtr<IScrivletBridgeSelectionSuite> selectionSuite() {
    const auto selection = queryUtils<ISelectionUtils>();
    if (!selection) return {};
    return InterfacePtr<IScrivletBridgeSelectionSuite>(
        static_cast<IScrivletBridgeSelectionSuite*>(selection->QuerySuite(kScrivletBridgeSuiteIID)));
}

MousePoint mousePoint(ITSUnknown* view, const TSPoint& given) {
    MousePoint mouse;
    const ViewPortAccess<IWindowPort> port(view, kWindowPortIID, nullptr, kWindowPortBoss);
    if (!port) return mouse;
    SysPoint point{wholeNumber(given.x), wholeNumber(given.y)};
    // Both coordinates must carry the marker; a point with just one of them equal to it is still
    // converted.
    if (point.x == kNoMouseCoordinate && point.y == kNoMouseCoordinate) return mouse;
    {
        // The port is held only for this conversion; the inner block releases it before the view's
        // own conversion below.
        const AcquireViewPort held(port.get());
        port->ScreenToWindow(&point);
    }
    mouse.point = {static_cast<double>(point.x), static_cast<double>(point.y)};
    mouse.valid = true;
    if (const InterfacePtr<IViewCoordinates> coordinates(view, kViewCoordinatesIID); coordinates)
        coordinates->WindowToView(&mouse.point);
    return mouse;
}

bool confirmWithoutUndo() {
    const TSString none;
    // Every answer but the cancel one counts as consent.
    return CAlert::WarningAlertWithDontShowAgain(kNoUndoAlertID, TSString(L"Continue without undo?"), 1, 2, none,
                                                 none, none, 1) != kCancelAnswer;
}

InterfacePtr<IExportProvider> storyExporter(IDataBase* document) {
    const InterfacePtr<IServiceRegistry> registry(GetExecutionContextSession(), IServiceRegistry::kDefaultIID);
    const auto targets = queryUtils<ITargetUtils>();
    if (!registry || !document) return {};
    // What is selected now is what would be exported.
    const InterfacePtr<IAttributeTarget> target(targets ? targets->QueryActiveTarget(0) : nullptr);
    const TSString formats[] = {TSString(Scrivlet::kScrivletInterchangeFormatName),
                                TSString(Scrivlet::kScrivletMarkupFormatName)};
    const std::int32_t count = registry->GetServiceProviderCount(kExportProviderService);
    for (std::int32_t i = 0; i < count; ++i) {
        const InterfacePtr<ITSUnknown> provider(registry->QueryNthServiceProvider(kExportProviderService, i));
        InterfacePtr<IExportProvider> exporter(provider, kExportProviderIID);
        if (!exporter) continue;
        // The formats are tried within each provider, so the first provider that can write either
        // one wins, even if a later provider could write the interchange format. The target may be
        // null here and is passed on as it is.
        for (const TSString& format : formats)
            if (exporter->CanExportThisFormat(document, target.get(), format)) return exporter;
    }
    return {};
}

}  // namespace scrivletlink
