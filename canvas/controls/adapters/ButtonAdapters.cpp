/*
 * Carries the settings of the button widgets to and from PropLists, with one adapter for each
 * widget class. Each adapter handles the keys its own class adds and hands its base constructor
 * the adapter of the parent class, which covers the inherited ones. Missing keys are not treated
 * alike: the UI_Button reader leaves the property as it is, while the label, checkbox and picture
 * readers mostly put a default in its place. The radio group adds no keys; its adapter creates the
 * group and passes child changes on.
 */
#include "canvas_adapters/ButtonAdapters.h"

#include "LooseChildren.h"
#include "canvas_core/proplist/PropList.h"

namespace zelui::ui {

using zelcore::proplist::PropList;

namespace {

// The position in this table is the number that gets stored: 0 for Left, 1 for Center, 2 for
// Right. Reordering it would change the meaning of lists already written, and its size is also the
// limit used when reading.
const std::vector<std::u16string> kTextAlignments{u"Left", u"Center", u"Right"};

// Both halves of a pair, or false and neither.
bool readPair(const PropList& list, const char* firstKey, const char* secondKey, float& first,
              float& second) {
    // Read into locals first, so the caller's values stay as they were when only one half is
    // there. With "strokeSize1" present and "strokeSize2" missing, the button keeps both of its
    // old sizes.
    float a = 0, b = 0;
    if (!list.GetValue(firstKey, a) || !list.GetValue(secondKey, b)) return false;
    first = a;
    second = b;
    return true;
}

// The labelled buttons: "text" and "fontSize", the label refreshed.
template <typename Button>
void writeLabel(Button& button, PropList& list) {
    WriteAdapterText(list, "text", button.GetText());
    list.SetValue("fontSize", button.GetFontSize());
}

// Always sets both properties: without "text" the label is cleared, and without "fontSize" the
// size becomes 11, whatever the button had before.
template <typename Button>
void readLabel(Button& button, const PropList& list) {
    std::u16string text;
    float fontSize = 11;
    ReadAdapterText(list, "text", text);
    list.GetValue("fontSize", fontSize);
    button.SetTextW(text.c_str());
    button.SetFontSize(fontSize);
}

template <typename Button>
void refreshLabel(UI_Node* node) {
    // Keeps a reference for the whole call, so the node cannot be freed while its label is being
    // changed.
    CountedRef<UI_Node> held(node);
    auto* button = dynamic_cast<Button*>(node);
    // A node of another class is left alone without an error.
    if (!button) return;
    std::u16string text = button->GetText();
    // The button is touched only when LocalizeText reports an answer. The translation then
    // replaces the key as the button's text, so a later refresh looks up the translated text and
    // not the original key.
    if (LocalizeText(text)) button->SetTextW(text.c_str());
}

}  // namespace

// Passes nullptr where the concrete buttons pass a MakeWidget function. The key names given here
// repeat those used in WriteWidget and ReadWidget, so a new property has to be added in all three
// places.
UI_ButtonAdapter::UI_ButtonAdapter(UI_NodeAdapterBase* interactiveControlViewAdapter)
    : WidgetAdapter(u"zelui::controls::UI_Button", interactiveControlViewAdapter, false, kStandardWidgetSize,
                    nullptr,
                    {"springLoaded", "defaultAppearance", "strokeSize1", "strokeSize2", "changeFocusOnClick",
                     "cornerRadius", "downOffsetX", "downOffsetY", "contentOffsetX", "contentOffsetY",
                     "notificationOnMouseDown"}) {}

// The unnamed flag asks for item names, which matter only to enumerations, and this class writes
// none.
void UI_ButtonAdapter::WriteWidget(UI_Button& button, PropList& list, bool) {
    list.SetValue("springLoaded", button.IsSpringLoaded());
    list.SetValue("defaultAppearance", button.HasDefaultAppearance());
    list.SetValue("strokeSize1", button.GetStrokeSize1());
    list.SetValue("strokeSize2", button.GetStrokeSize2());
    list.SetValue("changeFocusOnClick", button.changeFocusOnClick);
    list.SetValue("cornerRadius", button.GetCornerRadius());
    // A point is stored as two separate floats, which the reader accepts only together.
    list.SetValue("downOffsetX", button.GetDownOffset().x);
    list.SetValue("downOffsetY", button.GetDownOffset().y);
    list.SetValue("contentOffsetX", button.GetContentOffset().x);
    list.SetValue("contentOffsetY", button.GetContentOffset().y);
    list.SetValue("notificationOnMouseDown", button.notificationOnMouseDown);
}

void UI_ButtonAdapter::ReadWidget(UI_Button& button, const PropList& list) {
    // This variable and the two floats below are reused from key to key. Each is applied only
    // after its own read succeeded, so a value left over from an earlier key never reaches the
    // button.
    bool flag = false;
    if (list.GetValue("springLoaded", flag)) button.SetSpringLoaded(flag);
    if (list.GetValue("defaultAppearance", flag)) button.SetDefaultAppearance(flag);
    float first = 0, second = 0;
    if (readPair(list, "strokeSize1", "strokeSize2", first, second)) button.SetStrokeSizes(first, second);
    if (list.GetValue("changeFocusOnClick", flag)) button.changeFocusOnClick = flag;
    if (list.GetValue("cornerRadius", first)) button.SetCornerRadius(first);
    if (readPair(list, "downOffsetX", "downOffsetY", first, second)) button.SetDownOffset({first, second});
    if (readPair(list, "contentOffsetX", "contentOffsetY", first, second))
        button.SetContentOffset({first, second});
    if (list.GetValue("notificationOnMouseDown", flag)) button.notificationOnMouseDown = flag;
}

UI_RadioButtonAdapter::UI_RadioButtonAdapter(UI_NodeAdapterBase* buttonAdapter)
    : WidgetAdapter(u"zelui::controls::UI_RadioButton", buttonAdapter, false, {100.0f, 14.0f},
                    MakeWidget<UI_RadioButton>, {"text", "fontSize"}) {}

void UI_RadioButtonAdapter::WriteWidget(UI_RadioButton& radio, PropList& list, bool) {
    writeLabel(radio, list);
}

void UI_RadioButtonAdapter::ReadWidget(UI_RadioButton& radio, const PropList& list) {
    readLabel(radio, list);
}

void UI_RadioButtonAdapter::RefreshText(UI_Node* node) { refreshLabel<UI_RadioButton>(node); }

// "fontSize" is not among this class's keys, so the reading and writing below do not use the
// shared label helpers, which would handle it as well.
UI_TextButtonAdapter::UI_TextButtonAdapter(UI_NodeAdapterBase* buttonAdapter)
    : WidgetAdapter(u"zelui::controls::UI_TextButton", buttonAdapter, false, kStandardWidgetSize,
                    MakeWidget<UI_TextButton>, {"text", "textIndent", "textAlignment"}) {}

void UI_TextButtonAdapter::WriteWidget(UI_TextButton& button, PropList& list, bool includeItemNames) {
    WriteAdapterText(list, "text", button.GetText());
    list.SetValue("textIndent", button.GetTextIndent());
    // The flag decides whether the three names are stored beside the index. They are extra
    // information: reading back uses the index alone.
    WriteAdapterEnumeration(list, "textAlignment", button.GetTextAlignment(), kTextAlignments,
                            includeItemNames);
}

void UI_TextButtonAdapter::ReadWidget(UI_TextButton& button, const PropList& list) {
    std::u16string text;
    ReadAdapterText(list, "text", text);
    // Unlike the indent and the alignment, the text is set even when its key is missing, which
    // empties the label.
    button.SetTextW(text.c_str());
    // Without an indent the button keeps its own.
    float indent = 0;
    if (list.GetValue("textIndent", indent)) button.SetTextIndent(indent);
    long alignment = 0;
    // Indexes 0 to 2 are accepted. With a stored 3 or -1, or no entry, the button keeps the
    // alignment it has, and the 0 above is not applied.
    if (ReadAdapterEnumerationInRange(list, "textAlignment", static_cast<long>(kTextAlignments.size()),
                                      alignment))
        button.SetTextAlignment(static_cast<int>(alignment));
}

void UI_TextButtonAdapter::RefreshText(UI_Node* node) { refreshLabel<UI_TextButton>(node); }

UI_CheckboxAdapter::UI_CheckboxAdapter(UI_NodeAdapterBase* buttonAdapter)
    : WidgetAdapter(u"zelui::controls::UI_Checkbox", buttonAdapter, false, {80.0f, 14.0f},
                    MakeWidget<UI_Checkbox>, {"checked", "checkSize", "text", "fontSize"}) {}

void UI_CheckboxAdapter::WriteWidget(UI_Checkbox& box, PropList& list, bool) {
    // The numeric state is reduced to a bool, so any value other than 0 is stored as true and
    // comes back as 1.
    list.SetValue("checked", box.GetChecked() != 0);
    list.SetValue("checkSize", box.GetCheckSize());
    writeLabel(box, list);
}

void UI_CheckboxAdapter::ReadWidget(UI_Checkbox& box, const PropList& list) {
    // Without their keys the box is unchecked and its check size is 14; neither keeps its former
    // value.
    bool checked = false;
    float checkSize = 14;
    list.GetValue("checked", checked);
    list.GetValue("checkSize", checkSize);
    box.SetChecked(checked ? 1 : 0);
    box.SetCheckSize(checkSize);
    readLabel(box, list);
}

void UI_CheckboxAdapter::RefreshText(UI_Node* node) { refreshLabel<UI_Checkbox>(node); }

UI_PictureButtonAdapter::UI_PictureButtonAdapter(UI_NodeAdapterBase* buttonAdapter)
    : WidgetAdapter(u"zelui::controls::UI_PictureButton", buttonAdapter, false, kStandardWidgetSize,
                    MakeWidget<UI_PictureButton>,
                    {"displayBorderAlways", "displayBorderNever", "imageName"}) {}

void UI_PictureButtonAdapter::WriteWidget(UI_PictureButton& button, PropList& list, bool) {
    list.SetValue("displayBorderAlways", button.GetDisplayBorderAlways());
    list.SetValue("displayBorderNever", button.GetDisplayBorderNever());
    list.SetValue("imageName", button.GetImageName());
}

void UI_PictureButtonAdapter::ReadWidget(UI_PictureButton& button, const PropList& list) {
    // Missing keys give no forced border setting either way and an empty image name, replacing
    // what the button had.
    bool always = false;
    bool never = false;
    std::string imageName;
    list.GetValue("displayBorderAlways", always);
    list.GetValue("displayBorderNever", never);
    list.GetValue("imageName", imageName);
    // A border cannot be both: always wins.
    if (always) never = false;
    button.SetDisplayBorderAlways(always);
    button.SetDisplayBorderNever(never);
    button.SetImageName(imageName);
}

// Derives straight from UI_NodeAdapterBase, because there are no keys of its own to read or write
// here.
UI_RadioGroupAdapter::UI_RadioGroupAdapter(UI_NodeAdapterBase* controlViewAdapter)
    : UI_NodeAdapterBase(u"zelui::controls::UI_RadioGroup", controlViewAdapter, true) {}

// Adding and removing children go through the same pair of helpers, so a change to how one treats
// a child has to be matched in the other.
void UI_RadioGroupAdapter::AddChild(UI_Node* parent, UI_Node* child) { AddLooseChild(parent, child); }

void UI_RadioGroupAdapter::RemoveChild(UI_Node* parent, UI_Node* child) { RemoveLooseChild(parent, child); }

// Overridden by hand, as this adapter has no WidgetAdapter base to take a MakeWidget function.
CountedRef<UI_Node> UI_RadioGroupAdapter::Create() { return CountedRef<UI_Node>(new UI_RadioGroup()); }

}  // namespace zelui::ui
