#pragma once

// The host's widget views that draw: each kind's look in the interface colours
// (host/sdk/docs/drawing.md), disabled widgets in the disabled text colour.
#include "trellis/CControlView.h"
#include "trellis/WIconSuiteButtonView.h"

namespace trellis {

// A push button: the face in a frame, its label centred on it.
class ButtonView final : public CControlView {
public:
    using CControlView::CControlView;
    void Draw(IGraphicsPort* port) override;
};

// A check box: a field square at the left, ticked in the text colour when
// on, a bar across it when mixed; its label after it.
class CheckBoxView final : public CControlView {
public:
    using CControlView::CControlView;
    void Draw(IGraphicsPort* port) override;
};

// A radio button: a check box's square, filled with the text colour inset
// when on.
class RadioButtonView final : public CControlView {
public:
    using CControlView::CControlView;
    void Draw(IGraphicsPort* port) override;
};

// A static text: its label on one line from the left, over the face.
class LabelView final : public CControlView {
public:
    using CControlView::CControlView;
    void Draw(IGraphicsPort* port) override;
};

// A text edit: a framed field with its text.
class TextEditView final : public CControlView {
public:
    using CControlView::CControlView;
    void Draw(IGraphicsPort* port) override;
};

// A list box: a framed field, its selected rows in the selection colour and,
// for lists of texts, each row's text; a list whose rows are row widgets
// leaves its rows to them.
class ListBoxView final : public CControlView {
public:
    using CControlView::CControlView;
    void Draw(IGraphicsPort* port) override;
};

// A static text whose lines its line breaker (0x644) makes for its width:
// each line from the top, as high as the breaker measured it.
class StaticTextView final : public CControlView {
public:
    using CControlView::CControlView;
    void Draw(IGraphicsPort* port) override;
};

// A drop-down: a framed field with the chosen text and an arrow at the right.
class DropDownView final : public CControlView {
public:
    using CControlView::CControlView;
    void Draw(IGraphicsPort* port) override;
};

// A colour drop-down: a drop-down whose chosen colour shows as a framed
// swatch before its name.
class ColorDropDownView final : public CControlView {
public:
    using CControlView::CControlView;
    void Draw(IGraphicsPort* port) override;
};

// A tree's node widget: the selection colour over it while the tree above it
// has its node selected; its child widgets draw over that.
class TreeNodeView final : public CControlView {
public:
    using CControlView::CControlView;
    void Draw(IGraphicsPort* port) override;
};

// An icon view, such as a cell of a list's row: the icon its plug-in sets
// for the cell's state, alone over what lies under it, on or off (the icon
// tells the state, none at all being one), framed while a press is held.
class IconView final : public WIconSuiteButtonView {
public:
    using WIconSuiteButtonView::WIconSuiteButtonView;
    void Draw(IGraphicsPort* port) override;
    void DrawPushed(IGraphicsPort* port) override;
};

// Draws the tree of widgets below `root` (the root at the port's origin),
// shown widgets only, each clipped to its frame and its parents'.
void drawWidgetTree(IGraphicsPort* port, ITSUnknown* root);

}  // namespace trellis
