/*
 * Runs the text edit adapters the way a dialog loader would: each one is found in the registry by
 * class name and then used to create, write, read and localize an edit. The first test checks the
 * concrete type and ownership of what each name creates. The second carries one text from an edit
 * through a property list into an edit of another class, then localizes it there and finally
 * clears it.
 */
#include "canvas_adapters/TextEditAdapters.h"

#include "canvas_controls/UI_ClearButtonTextEdit.h"
#include "canvas_core/Localizer.h"
#include "canvas_core/proplist/PropList.h"
#include "testing/ControlTesting.h"

#include <typeinfo>

namespace {

using namespace controls_testing;
using zelcore::proplist::PropList;

// Translates this one key, compared whole with its brackets, and answers empty for anything else,
// which LocalizeText counts as no translation.
class CancelLocalizer : public zelcore::config::Localizer {
public:
    std::wstring Localize(const char* key) override {
        return std::string(key) == "($$$/zelui/dialogs/Cancel=Cancel)" ? L"Abbrechen" : L"";
    }
};

// Edits need the toolkit's window layer to be made.
class TextEditAdapters : public ControlWindowTest {
protected:
    // The name must be registered, because the lookup answers null for an unknown one and the
    // result is dereferenced here.
    static UI_NodeAdapterBase& adapter(const char16_t* name) { return *FindNodeAdapter(name); }
    static std::u16string textOf(const CountedRef<UI_Node>& node) { return dynamic_cast<UI_TextEdit&>(*node).GetText(); }
};

TEST_F(TextEditAdapters, EachKindMakesItsEdit) {
    const std::pair<const char16_t*, const std::type_info*> rows[] = {
        {u"zelui::controls::UI_TextEdit_S", &typeid(UI_TextEdit)},
        {u"zelui::controls::UI_TextEdit_M", &typeid(UI_TextEdit)},
        {u"zelui::controls::UI_TextEdit_MS", &typeid(UI_TextEdit)},
        {u"zelui::controls::UI_ClearButtonTextEdit", &typeid(UI_ClearButtonTextEdit)},
    };
    for (const auto& [name, type] : rows) {
        CountedRef<UI_Node> made = adapter(name).Create();
        ASSERT_TRUE(made);
        // typeid compares the exact dynamic type, so a subclass standing in for UI_TextEdit would
        // fail.
        EXPECT_EQ(typeid(*made), *type);
        EXPECT_EQ(made->refCount(), 1);
    }
    // The shared base name is registered for its properties only, so its Create answers an empty
    // reference.
    EXPECT_FALSE(adapter(u"zelui::controls::UI_TextEdit").Create());
}

TEST_F(TextEditAdapters, TheTextStandsInTheEditSectionAndIsLocalized) {
    CountedRef<UI_Node> edit = adapter(u"zelui::controls::UI_TextEdit_M").Create();
    dynamic_cast<UI_TextEdit&>(*edit).SetText(u"($$$/zelui/dialogs/Cancel=Cancel)");

    // Two lists keep the sections apart: the size variant must write nothing itself, and "text"
    // must come from the UI_TextEdit adapter alone.
    PropList own, editSection;
    adapter(u"zelui::controls::UI_TextEdit_M").WriteWithOptions(edit.get(), own, true);
    adapter(u"zelui::controls::UI_TextEdit").WriteWithOptions(edit.get(), editSection, true);
    std::list<std::string> ownKeys, editKeys;
    own.GetKeys(ownKeys);
    editSection.GetKeys(editKeys);
    EXPECT_TRUE(ownKeys.empty());
    EXPECT_EQ(editKeys, (std::list<std::string>{"text"}));

    CountedRef<UI_Node> copy = adapter(u"zelui::controls::UI_ClearButtonTextEdit").Create();
    adapter(u"zelui::controls::UI_TextEdit").Read(copy.get(), editSection);
    EXPECT_EQ(textOf(copy), u"($$$/zelui/dialogs/Cancel=Cancel)");

    // Read has kept the raw key, so only RefreshText under an installed localizer can change it;
    // the localizer is removed again before the check so that it does not reach later tests.
    zelcore::config::install_localizer(std::make_unique<CancelLocalizer>());
    adapter(u"zelui::controls::UI_ClearButtonTextEdit").RefreshText(copy.get());
    zelcore::config::install_localizer(nullptr);
    EXPECT_EQ(textOf(copy), u"Abbrechen");

    // A list without "text" empties the edit.
    adapter(u"zelui::controls::UI_TextEdit").Read(copy.get(), PropList());
    EXPECT_EQ(textOf(copy), u"");
}

}  // namespace
