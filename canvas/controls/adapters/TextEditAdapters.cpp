/*
 * Saves and restores the text of edit fields, and creates the single-line, multi-line, scrolling
 * and clear-button kinds. One base adapter owns the "text" entry, and the kind adapters chain to
 * it and add only a name, a default size and a factory. They derive from it in C++ too, so they
 * send the property calls past it to UI_NodeAdapterBase, which leaves the text to be handled once
 * per chain.
 */
#include "canvas_adapters/TextEditAdapters.h"

#include "canvas_adapters/AdapterValues.h"
#include "canvas_controls/OS_EditText.h"
#include "canvas_controls/UI_ClearButtonTextEdit.h"
#include "canvas_controls/UI_TextEdit.h"
#include "canvas_core/proplist/PropList.h"

namespace zelui::ui {

using zelcore::proplist::PropList;

namespace {

// The flags are a template argument so that each combination becomes a function without
// parameters, the form a Factory is called in.
template <int Flags>
CountedRef<UI_Node> makeTextEdit() {
    return CountedRef<UI_Node>(new UI_TextEdit(Flags, 0));
}

CountedRef<UI_Node> makeClearButtonTextEdit() { return CountedRef<UI_Node>(new UI_ClearButtonTextEdit(0)); }

constexpr std::pair<float, float> kStandardSize{80.0f, 19.0f};
constexpr std::pair<float, float> kMultiLineSize{160.0f, 100.0f};

}  // namespace

// No size or factory is given here; the kind adapters bring those.
UI_TextEditAdapter::UI_TextEditAdapter(UI_NodeAdapterBase* interactiveControlViewAdapter)
    : UI_NodeAdapterBase(u"zelui::controls::UI_TextEdit", interactiveControlViewAdapter, false) {}

// Lets a kind adapter register under its own name, with the "text" adapter as its base in the
// chain.
UI_TextEditAdapter::UI_TextEditAdapter(std::u16string className, UI_NodeAdapterBase* textEditAdapter)
    : UI_NodeAdapterBase(std::move(className), textEditAdapter, false) {}

void UI_TextEditAdapter::GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) {
    CountedRef<UI_Node> held(node);
    AppendPropertyNames(names, {"text"});
}

void UI_TextEditAdapter::WriteWithOptions(UI_Node* node, PropList& list, bool) {
    CountedRef<UI_Node> held(node);
    auto* edit = dynamic_cast<UI_TextEdit*>(node);
    if (!edit) return;
    const std::u16string text = edit->GetText();
    // Copies one 16-bit unit to one wchar_t, without joining surrogate pairs, so a character that
    // takes two units stays two elements. Read turns them back the same way.
    list.SetValue("text", std::wstring(text.begin(), text.end()));
}

void UI_TextEditAdapter::Read(UI_Node* node, const PropList& list) {
    CountedRef<UI_Node> held(node);
    auto* edit = dynamic_cast<UI_TextEdit*>(node);
    if (!edit) return;
    // Stays empty when the entry is missing, so reading such a list clears the field.
    std::wstring text;
    list.GetValue("text", text);
    edit->SetText(std::u16string(text.begin(), text.end()));
}

void UI_TextEditAdapter::RefreshText(UI_Node* node) {
    CountedRef<UI_Node> held(node);
    auto* edit = dynamic_cast<UI_TextEdit*>(node);
    if (!edit) return;
    std::u16string text = edit->GetText();
    // The field is set again only if LocalizeText returns true, which spares it a needless text
    // change.
    if (LocalizeText(text)) edit->SetText(text);
}

UI_TextEditKindAdapter::UI_TextEditKindAdapter(std::u16string className, UI_NodeAdapterBase* textEditAdapter,
                                               std::pair<float, float> defaultSize, Factory factory)
    : UI_TextEditAdapter(std::move(className), textEditAdapter), defaultSize_(defaultSize), factory_(factory) {}

// Calls UI_NodeAdapterBase by name to skip the parent class. The parent's version would list
// "text" here and again when the chain reaches the base adapter.
void UI_TextEditKindAdapter::GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) {
    UI_NodeAdapterBase::GetPropertyNames(node, names);
}

// Skips the parent's version for the same reason, leaving "text" to the base adapter.
void UI_TextEditKindAdapter::WriteWithOptions(UI_Node* node, PropList& list, bool includeItemNames) {
    UI_NodeAdapterBase::WriteWithOptions(node, list, includeItemNames);
}

// Likewise, so a chain read sets the text once.
void UI_TextEditKindAdapter::Read(UI_Node* node, const PropList& list) { UI_NodeAdapterBase::Read(node, list); }

UI_TextEditSingleAdapter::UI_TextEditSingleAdapter(UI_NodeAdapterBase* textEditAdapter)
    : UI_TextEditKindAdapter(u"zelui::controls::UI_TextEdit_S", textEditAdapter, kStandardSize, makeTextEdit<0>) {}

UI_TextEditMultiAdapter::UI_TextEditMultiAdapter(UI_NodeAdapterBase* textEditAdapter)
    : UI_TextEditKindAdapter(u"zelui::controls::UI_TextEdit_M", textEditAdapter, kMultiLineSize,
                             makeTextEdit<editMultiLine>) {}

// Same size as the plain multi-line kind; only the two scroll flags differ.
UI_TextEditMultiWithScrollAdapter::UI_TextEditMultiWithScrollAdapter(UI_NodeAdapterBase* textEditAdapter)
    : UI_TextEditKindAdapter(u"zelui::controls::UI_TextEdit_MS", textEditAdapter, kMultiLineSize,
                             makeTextEdit<editMultiLine | editHorizontalScroll | editVerticalScroll>) {}

UI_ClearButtonTextEditAdapter::UI_ClearButtonTextEditAdapter(UI_NodeAdapterBase* textEditAdapter)
    : UI_TextEditKindAdapter(u"zelui::controls::UI_ClearButtonTextEdit", textEditAdapter, kStandardSize,
                             makeClearButtonTextEdit) {}

}  // namespace zelui::ui
