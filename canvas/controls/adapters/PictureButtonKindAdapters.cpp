/*
 * Describes four button classes to the adapter layer, giving each a class name, a default size and
 * a factory. No properties are handled here: each constructor passes the given picture button
 * adapter on as its base. The false argument is acceptsChildren in PlainWidgetAdapter, so none of
 * them takes child nodes.
 */
#include "canvas_adapters/PictureButtonKindAdapters.h"

#include "canvas_adapters/WidgetAdapter.h"
#include "canvas_controls/UI_DisclosureTriangleButton.h"
#include "canvas_controls/UI_PickWhipButton.h"
#include "canvas_controls/UI_StateImageButtons.h"

namespace zelui::ui {

namespace {

// Shared by the lock, link and pick whip buttons; the disclosure triangle uses the standard widget
// size.
constexpr std::pair<float, float> kIconButtonSize{16.0f, 16.0f};

}  // namespace

UI_DisclosureTriangleButtonAdapter::UI_DisclosureTriangleButtonAdapter(UI_NodeAdapterBase* pictureButtonAdapter)
    : PlainWidgetAdapter(u"zelui::controls::UI_DisclosureTriangleButton", pictureButtonAdapter, false,
                         kStandardWidgetSize, MakeWidget<UI_DisclosureTriangleButton>) {}

UI_LockButtonAdapter::UI_LockButtonAdapter(UI_NodeAdapterBase* pictureButtonAdapter)
    : PlainWidgetAdapter(u"zelui::controls::UI_LockButton", pictureButtonAdapter, false, kIconButtonSize,
                         MakeWidget<UI_LockButton>) {}

UI_LinkButtonAdapter::UI_LinkButtonAdapter(UI_NodeAdapterBase* pictureButtonAdapter)
    : PlainWidgetAdapter(u"zelui::controls::UI_LinkButton", pictureButtonAdapter, false, kIconButtonSize,
                         MakeWidget<UI_LinkButton>) {}

UI_PickWhipButtonAdapter::UI_PickWhipButtonAdapter(UI_NodeAdapterBase* pictureButtonAdapter)
    : PlainWidgetAdapter(u"zelui::controls::UI_PickWhipButton", pictureButtonAdapter, false, kIconButtonSize,
                         MakeWidget<UI_PickWhipButton>) {}

}  // namespace zelui::ui
