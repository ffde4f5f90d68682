#include "WidgetViews.h"

#include "GuardedCall.h"
#include "ListScrolling.h"
#include "lintel/CreateObject.h"
#include "lintel/IUIColorUtils.h"
#include "lintel/InterfaceColors.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IColorDropDown.h"
#include "trellis/IControlData.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/ITreeView.h"
#include "trellis/IWidgetParent.h"
#include "trellis/StaticTextLineBreaker.h"

#include <algorithm>
#include <string>

namespace trellis {
namespace {

constexpr double kCheckBoxSide = 13;
constexpr double kLabelGap = 4;
constexpr double kTextInset = 3;
constexpr double kArrowWidth = 16;
constexpr double kSwatchInset = 3;

void setColour(IGraphicsPort* port, const InterfaceColor& colour) {
    port->setrgbcolor(colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

// A one-unit frame on the rectangle's outer pixels, over a fill. The port's
// pixels are centred on whole coordinates, so the frame's line runs through
// them.
void framed(IGraphicsPort* port, double width, double height, const InterfaceColor& fill) {
    setColour(port, fill);
    port->rectfill(0, 0, width, height);
    setColour(port, kInterfaceFrame);
    port->setlinewidth(1);
    port->rectstroke(0, 0, width - 1, height - 1);
}

void text(IGraphicsPort* port, const TSString& shown, double x, double height, const InterfaceColor& colour) {
    const std::string utf8 = ToUTF8(shown);
    if (utf8.empty()) return;
    setColour(port, colour);
    port->selectfont(kInterfaceFontFamily, kInterfaceFontSize);
    port->moveto(x, std::min(height - kTextInset, height / 2 + 4));
    port->show(utf8.c_str());
}

InterfaceColor textColour(const IControlView& view) {
    return view.IsEnabled() ? kInterfaceText : kInterfaceDisabledText;
}

double widthOf(const IControlView& view) { return view.GetFrame().right - view.GetFrame().left; }
double heightOf(const IControlView& view) { return view.GetFrame().bottom - view.GetFrame().top; }

// A label as it reads: an ampersand marks the next letter as the access key
// and is not shown itself; two stand for one.
TSString withoutAccessMarks(const TSString& label) {
    std::wstring shown;
    for (const wchar_t* c = label.GrabTString(); *c; ++c) {
        if (*c == L'&') ++c;
        if (!*c) break;
        shown += *c;
    }
    TSString text(shown.c_str());
    text.SetTranslatable(kFalse);
    return text;
}

// The widget's label (its text data, a translated key) with its access marks
// dropped; empty when the widget has none.
TSString labelOf(ITSUnknown* boss) {
    const InterfacePtr<ITextControlData> data(boss, ITextControlData::kDefaultIID);
    return data ? withoutAccessMarks(data->GetString()) : TSString();
}

double labelWidth(const TSString& label) {
    return StaticTextLineBreaker::MeasureInInterfaceFont(label.GrabTString()).first;
}

// A drop-down's chosen entry, from x: the row text of any element type that
// names one, translated.
void chosenText(IGraphicsPort* port, ITSUnknown* boss, const IControlView& view, double x) {
    const InterfacePtr<IDropDownListController> chooser(boss, IDropDownListController::kDefaultIID);
    const InterfacePtr<IListControlData> data(boss, IListControlData::kDefaultIID);
    if (!chooser || !data || chooser->GetSelected() < 0) return;
    // A row whose text is a key (the Sound panel's play options, say) shows
    // its translation, as a widget shows any translatable text.
    TSString row = data->GetRowText(chooser->GetSelected());
    row.Translate();
    text(port, row, x, heightOf(view), textColour(view));
}

// A colour drop-down's chosen colour. A host colour's value is known without
// asking the document for its colour object, which drawing must not make.
bool chosenColour(ITSUnknown* boss, double components[3]) {
    const InterfacePtr<IDropDownListController> chooser(boss, IDropDownListController::kDefaultIID);
    const InterfacePtr<IColorDropDown> colour(boss, IColorDropDown::kDefaultIID);
    const InterfacePtr<IUIColorUtils> utils(static_cast<IUIColorUtils*>(UtilsBoss::QueryUtils(kUIColorUtilsIID)));
    const std::int32_t chosen = chooser ? chooser->GetSelected() : -1;
    if (!colour || !utils || chosen < 0) return false;
    if (chosen >= utils->CountLayerColors()) return utils->GetComponents(colour->GetColor(), components, 3) == 3;
    const std::uint32_t rgb = utils->GetLayerColor(chosen);
    for (int i = 0; i < 3; ++i) components[i] = static_cast<double>(rgb >> (16 - 8 * i) & 0xFF) / 255.0;
    return true;
}

// A chosen check box's tick, in the box's own coordinates: the mark users
// read as "on" (a filled square reads as "mixed").
void tick(IGraphicsPort* port) {
    port->setlinewidth(2);
    port->newpath();
    port->moveto(3, 6);
    port->lineto(5.5, 8.5);
    port->lineto(10, 3.5);
    port->stroke();
}

// A chosen radio button's mark: the box filled inset.
void filledMiddle(IGraphicsPort* port) { port->rectfill(3, 3, kCheckBoxSide - 6, kCheckBoxSide - 6); }

// The box of a check box or radio button at the view's left, centred down its
// height, with `on` drawing its mark in the box's coordinates when the widget
// is on and a bar across it when mixed; the label after it.
void boxWithLabel(IGraphicsPort* port, ITSUnknown* boss, const IControlView& view,
                  void (*on)(IGraphicsPort*)) {
    const double top = std::max(0.0, (heightOf(view) - kCheckBoxSide) / 2);
    port->gsave();
    port->translate(0, top);
    framed(port, kCheckBoxSide, kCheckBoxSide, kInterfaceFieldBackground);
    const InterfacePtr<ITriStateControlData> state(boss, ITriStateControlData::kDefaultIID);
    setColour(port, textColour(view));
    if (state && state->IsSelected()) on(port);
    if (state && state->IsMixed()) port->rectfill(3, kCheckBoxSide / 2 - 1, kCheckBoxSide - 6, 2);
    port->grestore();
    text(port, labelOf(boss), kCheckBoxSide + kLabelGap, heightOf(view), textColour(view));
}

// A drop-down's arrow at its right.
void arrow(IGraphicsPort* port, const IControlView& view) {
    const double width = widthOf(view), height = heightOf(view);
    setColour(port, textColour(view));
    port->newpath();
    port->moveto(width - kArrowWidth + 4, height / 2 - 2);
    port->lineto(width - 4, height / 2 - 2);
    port->lineto(width - kArrowWidth / 2, height / 2 + 3);
    port->closepath();
    port->fill();
}

}  // namespace

void ButtonView::Draw(IGraphicsPort* port) {
    const double width = widthOf(*this);
    framed(port, width, heightOf(*this), kInterfacePanelFace);
    const TSString label = labelOf(Boss());
    text(port, label, std::max(kTextInset, (width - labelWidth(label)) / 2), heightOf(*this), textColour(*this));
}

void CheckBoxView::Draw(IGraphicsPort* port) { boxWithLabel(port, Boss(), *this, tick); }

void RadioButtonView::Draw(IGraphicsPort* port) { boxWithLabel(port, Boss(), *this, filledMiddle); }

void LabelView::Draw(IGraphicsPort* port) {
    text(port, labelOf(Boss()), 0, heightOf(*this), textColour(*this));
}

void TextEditView::Draw(IGraphicsPort* port) {
    framed(port, widthOf(*this), heightOf(*this), kInterfaceFieldBackground);
    const InterfacePtr<ITextControlData> data(Boss(), ITextControlData::kDefaultIID);
    if (data) text(port, data->GetString(), kTextInset, heightOf(*this), textColour(*this));
}

void ListBoxView::Draw(IGraphicsPort* port) {
    framed(port, widthOf(*this), heightOf(*this), kInterfaceFieldBackground);
    const InterfacePtr<IListBoxController> list(Boss(), IListBoxController::kDefaultIID);
    const InterfacePtr<IListControlData> data(Boss(), IListControlData::kDefaultIID);
    // Row widgets draw their rows, text and selection alike: the list's own
    // drawing of them would show under and beside the rows' cells.
    const InterfacePtr<IPanelControlData> rowWidgets(Boss(), IPanelControlData::kDefaultIID);
    if (!list || !data || (rowWidgets && rowWidgets->Length() > 0)) return;
    const double rowHeight = list->GetRowHeight();
    const std::int32_t first = list->GetScrollRow();
    for (std::int32_t row = first; row < data->Length() && (row - first) * rowHeight < heightOf(*this);
         ++row) {
        port->gsave();
        port->translate(0, (row - first) * rowHeight);
        const bool selected = list->IsSelected(row);
        if (selected) {
            setColour(port, kInterfaceSelection);
            port->rectfill(1, 0, widthOf(*this) - 2, rowHeight);
        }
        const TSString shown = data->GetRowText(row);
        if (!shown.IsEmpty())
            text(port, shown, kTextInset, rowHeight, selected ? kInterfaceSelectedText : textColour(*this));
        port->grestore();
    }
}

void StaticTextView::Draw(IGraphicsPort* port) {
    const InterfacePtr<ITextControlData> data(Boss(), ITextControlData::kDefaultIID);
    const InterfacePtr<ILineBreaker> breaker(Boss(), ILineBreaker::kDefaultIID);
    if (!data || !breaker) return;
    breaker->BreakLines(data->GetString(), widthOf(*this));
    // An empty line measures nothing, yet keeps its place between the others.
    const double emptyLine = StaticTextLineBreaker::MeasureInInterfaceFont(L" ").second;
    double top = 0;
    for (std::int32_t n = 0; n < breaker->CountLines() && top < heightOf(*this); ++n) {
        double width = 0, height = 0;
        const TSString line = breaker->GetLine(n, &width, &height);
        if (!(height > 0)) height = emptyLine;
        port->gsave();
        port->translate(0, top);
        text(port, line, 0, height, textColour(*this));
        port->grestore();
        top += height;
    }
}

void DropDownView::Draw(IGraphicsPort* port) {
    const double width = widthOf(*this), height = heightOf(*this);
    framed(port, width, height, kInterfaceFieldBackground);
    chosenText(port, Boss(), *this, kTextInset);
    arrow(port, *this);
}

void ColorDropDownView::Draw(IGraphicsPort* port) {
    const double width = widthOf(*this), height = heightOf(*this);
    framed(port, width, height, kInterfaceFieldBackground);
    const double side = std::max(0.0, height - 2 * kSwatchInset);
    double components[3] = {};
    if (chosenColour(Boss(), components)) {
        port->gsave();
        port->translate(kSwatchInset, kSwatchInset);
        framed(port, side, side, kInterfaceFieldBackground);
        port->setrgbcolor(components[0], components[1], components[2]);
        port->rectfill(1, 1, side - 2, side - 2);
        port->grestore();
    }
    chosenText(port, Boss(), *this, 2 * kSwatchInset + side);
    arrow(port, *this);
}

void TreeNodeView::Draw(IGraphicsPort* port) {
    const InterfacePtr<INodeIDData> node(Boss(), INodeIDData::kDefaultIID);
    const InterfacePtr<IWidgetParent> place(Boss(), IWidgetParent::kDefaultIID);
    if (!node || !place) return;
    const InterfacePtr<ITreeViewController> tree(
        static_cast<ITreeViewController*>(place->QueryParentFor(ITreeViewController::kDefaultIID)));
    if (!tree || !tree->IsSelected(node->Get())) return;
    setColour(port, kInterfaceSelection);
    port->rectfill(0, 0, widthOf(*this), heightOf(*this));
}

namespace {

// A list's scroll bar, over its rows: the track a field, the thumb the face,
// each framed.
void drawScrollBar(IGraphicsPort* port, ITSUnknown* listBox) {
    const ScrollBar bar = scrollBarOf(listBox);
    if (!bar.shown) return;
    port->gsave();
    port->translate(bar.left, 0);
    framed(port, kScrollBarWidth, bar.height, kInterfaceFieldBackground);
    port->translate(0, bar.thumbTop);
    framed(port, kScrollBarWidth, bar.thumbHeight, kInterfacePanelFace);
    port->grestore();
}

}  // namespace

void IconView::Draw(IGraphicsPort* port) {
    if (IsTriStatePressed(Boss())) return DrawPushed(port);
    drawIcon(port);
}

void IconView::DrawPushed(IGraphicsPort* port) {
    drawIcon(port);
    framePress(port);
}

void drawWidgetTree(IGraphicsPort* port, ITSUnknown* root) {
    const InterfacePtr<IControlView> view(root, IControlView::kDefaultIID);
    if (!port || !view || !view->IsVisible()) return;
    port->gsave();
    port->rectclip(0, 0, widthOf(*view.get()), heightOf(*view.get()));
    // A drawing that throws may leave states saved: they go with it.
    const std::int32_t depth = port->gsavedepth();
    guardedCall("a widget's drawing", 0, [&] {
        view->Draw(port);
        return 0;
    });
    while (port->gsavedepth() > depth) port->grestore();
    if (const InterfacePtr<IPanelControlData> children(root, IPanelControlData::kDefaultIID); children) {
        const double scrolled = scrolledBy(root);
        for (std::int32_t i = 0; i < children->Length(); ++i) {
            const InterfacePtr<IControlView> child(children->GetWidget(i), IControlView::kDefaultIID);
            if (!child) continue;
            port->gsave();
            port->translate(child->GetFrame().left, child->GetFrame().top - scrolled);
            drawWidgetTree(port, children->GetWidget(i));
            port->grestore();
        }
    }
    drawScrollBar(port, root);
    port->grestore();
}

}  // namespace trellis
