/*
 * Builds three small dialogs as trees of adapter-made widgets and lists each builder under a
 * resource name. A builder must add the root first, with a null parent, because everything else is
 * added to tree.Root(). The widgets get node names, by which FindByName can pick them out of a
 * finished tree.
 */
#include "testing/ArchiveDialogs.h"

#include "canvas_controls/UI_ProgressBar.h"
#include "canvas_controls/UI_StaticText.h"
#include "canvas_controls/UI_TextButton.h"
#include "canvas_nodes/UI_SubView.h"

namespace adapters_testing {

namespace {

using namespace zelui::ui;

const std::u16string kSubView = u"zelui::ui::UI_SubView";
const std::u16string kTextButton = u"zelui::controls::UI_TextButton";
const std::u16string kStaticText = u"zelui::controls::UI_StaticText";

// Hands the widget back so that a call can wrap Add and still go on to cast or configure the
// result. The pointer must not be null.
UI_Node& named(UI_Node* widget, const char* name) {
    widget->SetName(name);
    return *widget;
}

// OK and Cancel at the bottom right of a dialog `width` wide, the text of each a
// message key the localizer answers.
void addDialogButtons(AdaptedTree& tree, float width, float top, bool withOk) {
    const float buttonWidth = 80, gap = 10;
    // Positions are worked out from the right edge: at a width of 520, Cancel starts at 520 - 10 -
    // 80 = 430 and OK at 430 - 90 = 340.
    float left = width - gap - buttonWidth;
    auto& cancel = tree.Add<UI_TextButton>(kTextButton, tree.Root(), {left, top, buttonWidth, 24});
    cancel.SetName("cancel");
    cancel.SetTextW(u"($$$/zelui/dialogs/Cancel=Cancel)");
    cancel.SetLayoutConstraints(kRightFollowsRight | kBottomFollowsBottom);
    // Cancel is placed first, so it keeps the rightmost place whether or not OK follows.
    if (!withOk) return;
    left -= gap + buttonWidth;
    auto& ok = tree.Add<UI_TextButton>(kTextButton, tree.Root(), {left, top, buttonWidth, 24});
    ok.SetName("ok");
    ok.SetTextW(u"($$$/zelui/dialogs/OK=OK)");
    ok.SetLayoutConstraints(kRightFollowsRight | kBottomFollowsBottom);
}

void addStaticText(AdaptedTree& tree, const char* name, const char16_t* text, const RectF& bounds) {
    auto& label = tree.Add<UI_StaticText>(kStaticText, tree.Root(), bounds);
    label.SetName(name);
    label.SetTextW(text);
}

// A list of pages at the left; the page shown beside it.
void buildPagedDialog(AdaptedTree& tree) {
    named(tree.Add(kSubView, nullptr, {0, 0, 520, 360}), "pagedDialog");
    named(tree.Add(u"zelui::controls::UI_ListBox", tree.Root(), {10, 10, 140, 300}), "pages");
    // named returns the base type, so the cast recovers the sub view; it throws std::bad_cast if
    // the adapter made another class. The page starts 10 after the list's right edge at 150 and
    // ends at 510, 10 short of the dialog's width.
    auto& page = dynamic_cast<UI_SubView&>(named(tree.Add(kSubView, tree.Root(), {160, 10, 350, 300}), "page"));
    page.SetLayoutConstraints(kRightFollowsRight | kBottomFollowsBottom);
    named(tree.Add(u"zelui::controls::UI_Divider", tree.Root(), {10, 318, 500, 2}), "divider");
    addDialogButtons(tree, 520, 326, true);
}

void buildProgressDialog(AdaptedTree& tree) {
    named(tree.Add(kSubView, nullptr, {0, 0, 300, 130}), "progressDialog");
    addStaticText(tree, "title", u"($$$/zelui/dialogs/Progress=Progress)", {10, 10, 280, 16});
    auto& bar = tree.Add<UI_ProgressBar>(u"zelui::controls::UI_ProgressBar", tree.Root(), {10, 32, 280, 16});
    bar.SetName("progress");
    bar.SetProgress(3, 4);
    addStaticText(tree, "status", u"($$$/zelui/dialogs/Working=Working)", {10, 54, 280, 16});
    // Starts with no text, but has a name and a place like the other labels.
    addStaticText(tree, "remaining", u"", {10, 72, 280, 16});
    // The top is chosen so that the buttons, 24 high, end 10 above the dialog's lower edge: 96 +
    // 24 = 120 of 130.
    addDialogButtons(tree, 300, 96, false);
}

void buildTabStopDialog(AdaptedTree& tree) {
    named(tree.Add(kSubView, nullptr, {0, 0, 420, 110}), "tabStopDialog");
    named(tree.Add(u"zelui::controls::UI_TabStop", tree.Root(), {10, 10, 400, 40}), "ruler");
    addDialogButtons(tree, 420, 76, true);
}

}  // namespace

const std::vector<ArchiveDialog>& ModuleArchiveDialogs() {
    // Made on the first call and kept as a static, so the returned reference stays valid between
    // calls.
    static const std::vector<ArchiveDialog> dialogs{{"UI_PAGEDDIALOG", buildPagedDialog},
                                                    {"UI_PROGRESSDIALOG", buildProgressDialog},
                                                    {"UI_TABSTOPDIALOG", buildTabStopDialog}};
    return dialogs;
}

}  // namespace adapters_testing
