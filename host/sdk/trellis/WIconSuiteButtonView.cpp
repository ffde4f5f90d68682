/*
 * Draws an icon button as a filled background with a centred icon, plus a frame while it is
 * pressed. Draw checks the event handler for a press first and the tri-state data for the
 * selection second. DrawPushed repeats the selection test, so a held button keeps the background
 * of its state. The plug-in and icon IDs, set by CommonInit or read from the stream, pick the
 * picture anew on each draw.
 */
#include "trellis/WIconSuiteButtonView.h"

#include "lintel/ITSStream.h"
#include "lintel/InterfaceColors.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlData.h"
#include "trellis/IEventHandler.h"
#include "trellis/PNGArt.h"
#include "trellis/WTriStateControlEventHandler.h"

#include <memory>

namespace {

void setColour(IGraphicsPort* port, const InterfaceColor& colour) {
    port->setrgbcolor(colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

}  // namespace

void WIconSuiteButtonView::Draw(IGraphicsPort* port) {
    if (IsTriStatePressed(Boss())) return DrawPushed(port);
    const InterfacePtr<ITriStateControlData> state(Boss(), ITriStateControlData::kDefaultIID);
    if (state && state->IsSelected()) return DrawSelected(port);
    DrawUnselected(port);
}

void WIconSuiteButtonView::DrawPushed(IGraphicsPort* port) {
    const InterfacePtr<ITriStateControlData> state(Boss(), ITriStateControlData::kDefaultIID);
    if (state && state->IsSelected())
        DrawSelected(port);
    else
        DrawUnselected(port);
    // The frame comes last because the background fill would cover it.
    framePress(port);
}

void WIconSuiteButtonView::framePress(IGraphicsPort* port) {
    const TSRect frame = GetFrame();
    setColour(port, kInterfaceText);
    port->setlinewidth(1);
    // One less than the size keeps the line inside: a 20 by 16 button is stroked as 19 by 15.
    port->rectstroke(0, 0, frame.right - frame.left - 1, frame.bottom - frame.top - 1);
}

void WIconSuiteButtonView::CommonInit(PluginID plugin, std::uint32_t iconResourceID) {
    plugin_ = plugin;
    icon_ = iconResourceID;
}

void WIconSuiteButtonView::ReadWrite(ITSStream* stream, ImplementationID id) {
    CControlView::ReadWrite(stream, id);
    // Signed copies serve both directions: writing sends them, reading overwrites them and
    // CommonInit stores them back.
    auto plugin = static_cast<std::int32_t>(plugin_.Get());
    auto icon = static_cast<std::int32_t>(icon_);
    stream->XferInt32(plugin);
    stream->XferInt32(icon);
    if (stream->IsReading())
        CommonInit(PluginID(static_cast<std::uint32_t>(plugin)), static_cast<std::uint32_t>(icon));
}

void WIconSuiteButtonView::DrawSelected(IGraphicsPort* port) {
    const TSRect frame = GetFrame();
    setColour(port, kInterfaceSelection);
    port->rectfill(0, 0, frame.right - frame.left, frame.bottom - frame.top);
    drawIcon(port);
}

void WIconSuiteButtonView::DrawUnselected(IGraphicsPort* port) {
    const TSRect frame = GetFrame();
    setColour(port, kInterfacePanelFace);
    port->rectfill(0, 0, frame.right - frame.left, frame.bottom - frame.top);
    drawIcon(port);
}

// A disabled button shows its icon dimmed, as the host's other disabled
// widgets show their text greyed.
void WIconSuiteButtonView::drawIcon(IGraphicsPort* port) {
    const std::unique_ptr<PNGArt> picture =
        IsEnabled() ? std::make_unique<PNGArt>(plugin_, icon_) : std::make_unique<DimmedIcon>(plugin_, icon_);
    const PNGArt& art = *picture;
    if (!art.IsValid()) return;
    const TSRect frame = GetFrame();
    // The difference is cut to a whole number before halving, so the icon starts on a whole pixel:
    // width 25 and icon 16 leave 9, giving 4.
    art.Draw(
        port,
        TSPoint{static_cast<double>(static_cast<std::int32_t>(frame.right - frame.left - art.Width()) / 2),
                static_cast<double>(static_cast<std::int32_t>(frame.bottom - frame.top - art.Height()) / 2)});
}

// The cast yields null for a missing handler or one of another class, so such widgets count as not
// pressed.
bool16 IsTriStatePressed(ITSUnknown* widget) {
    const InterfacePtr<IEventHandler> handler(widget, IEventHandler::kDefaultIID);
    const auto* button = dynamic_cast<const WTriStateControlEventHandler*>(handler.get());
    return button ? button->IsPressed() : kFalse;
}
