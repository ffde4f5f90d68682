/*
 * Finds the count widget related to a given panel widget and writes the layer count into it, doing
 * nothing when either can't be reached.
 */
#include "panel/LayerCountText.h"

#include "LayerMenuState.h"
#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StringUtils.h"
#include "panel/LayersPanelIDs.h"
#include "trellis/IControlData.h"
#include "trellis/IWidgetUtilities.h"

namespace stratafold {

void setLayerCountText(ITSUnknown* panelWidget, std::int32_t layers) {
    const InterfacePtr<IWidgetUtils> widgets(
        static_cast<IWidgetUtils*>(UtilsBoss::QueryUtils(IWidgetUtils::kDefaultIID)));
    if (!widgets || !panelWidget) return;
    const InterfacePtr<ITextControlData> text(
        static_cast<ITextControlData*>(widgets->QueryRelatedWidget(panelWidget, kLayerCountWidget,
                                                                    ITextControlData::kDefaultIID)));
    if (!text) return;
    TSString shown;
    // A negative count leaves the string empty, and SetString still runs, which clears the earlier
    // text. Otherwise translation comes first because its result holds the placeholder: with 3
    // layers, "^1 Layers" becomes "3 Layers".
    if (layers >= 0) {
        shown = Translated(layerCountKey(layers));
        TSString number;
        number.AppendNumber(layers);
        StringUtils::ReplaceStringParameters(&shown, number);
    }
    text->SetString(shown, kTrue, kFalse);
}

}  // namespace stratafold
