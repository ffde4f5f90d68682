#pragma once

// The host's icon button view: one PNG icon of a plug-in (PNGArt) on the
// panel face, or on the selection colour when drawn selected. It draws itself
// selected when its tri-state data (0x62B) is on, and through its pushed
// entry point while its handler holds a press; a derived view chooses its
// own drawing by overriding both entry points.
//
// Block of interface 0x601 in a view: the widget view's block, then u32
// plug-in ID and u32 icon resource ID, given to CommonInit.
#include "trellis/CControlView.h"

class TRELLIS_API WIconSuiteButtonView : public CControlView {
public:
    using CControlView::CControlView;

    void Draw(IGraphicsPort* port) override;
    // Drawn while the user holds a press on the button: the face framed in
    // the text colour, then as Draw would.
    virtual void DrawPushed(IGraphicsPort* port);

    virtual void CommonInit(PluginID plugin, std::uint32_t iconResourceID);
    PluginID GetIconPlugin() const { return plugin_; }
    std::uint32_t GetIconResourceID() const { return icon_; }
    void SetIconResourceID(std::uint32_t iconResourceID) { icon_ = iconResourceID; }

    void ReadWrite(ITSStream* stream, ImplementationID id);

protected:
    void DrawSelected(IGraphicsPort* port);
    void DrawUnselected(IGraphicsPort* port);
    // The icon in the middle of the view, its own size; nothing when the
    // plug-in has no such picture (or none is set).
    void drawIcon(IGraphicsPort* port);
    // The frame a held press shows, in the text colour.
    void framePress(IGraphicsPort* port);

private:
    PluginID plugin_ = kInvalidPlugin;
    std::uint32_t icon_ = 0;
};

// Whether the widget's handler is a host tri-state handler holding a press.
TRELLIS_API bool16 IsTriStatePressed(ITSUnknown* widget);
