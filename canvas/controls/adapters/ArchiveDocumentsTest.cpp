#include "AdapterChainTesting.h"
#include "testing/ArchiveDialogs.h"
#include "testing/PropMapReader.h"

#include "canvas_adapters/UI_NodeAdapterBase.h"
#include "canvas_controls/UI_ProgressBar.h"
#include "canvas_controls/UI_TextButton.h"
#include "canvas_core/Localizer.h"
#include "canvas_core/proplist/PropMapDocument.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/ShellQuote.h"
#include "support/SourceDir.h"
#include "testing/ControlTesting.h"

#include <windows.h>

namespace {

using namespace controls_testing;
using namespace adapters_testing;
using zelcore::proplist::PropList;

// The module's documents keep sub views' edge constraints in the older form.
std::string documentOf(const AdaptedTree& tree) {
    PropList archive;
    WriteArchive(archive, tree, ConstraintForm::kOlderBools);
    std::string document;
    zelcore::proplist::write_prop_map_document(document, archive);
    return document;
}

std::filesystem::path committedDocument(const std::string& resourceName) {
    return std::filesystem::path(testing_support::projectSourceDir()) / "canvas/controls/adapters/archives" /
           (resourceName + ".xml");
}

// What xmllint's XPath answers over a document file.
std::string xpath(const std::filesystem::path& file, const std::string& expression) {
    return testing_support::runHostTool("xmllint --xpath " + testing_support::shellQuoted(expression) + " " +
                                        testing_support::hostPath(file))
        .output;
}

// The document the built module carries under that name; empty when it has none.
std::string moduleResource(const std::string& resourceName) {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    const auto library = std::filesystem::path(program).parent_path() / L"TamselCanvas.dll";
    HMODULE canvas = LoadLibraryExW(library.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!canvas) return {};
    std::string bytes;
    const std::wstring name(resourceName.begin(), resourceName.end());
    if (HRSRC resource = FindResourceW(canvas, name.c_str(), L"XML")) {
        const char* data = static_cast<const char*>(LockResource(LoadResource(canvas, resource)));
        bytes.assign(data, SizeofResource(canvas, resource));
    }
    FreeLibrary(canvas);
    return bytes;
}

class DialogLocalizer : public zelcore::config::Localizer {
public:
    std::wstring Localize(const char* key) override {
        const std::string k = key;
        if (k == "($$$/zelui/dialogs/Cancel=Cancel)") return L"Abbrechen";
        if (k == "($$$/zelui/dialogs/OK=OK)") return L"Gut";
        return L"";
    }
};

class ArchiveDocuments : public ControlWindowTest {
protected:
    // The platform's XML reader reads the documents back.
    ArchiveDocuments() { comStarted_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)); }
    ~ArchiveDocuments() override {
        if (comStarted_) CoUninitialize();
    }

    // The tree the module's document of that name holds, read from its text.
    void ReadCommitted(const std::string& resourceName, AdaptedTree& tree) {
        PropList archive;
        ASSERT_TRUE(ReadPropMapDocument(testing_support::readFileBytes(committedDocument(resourceName)), archive));
        ReadArchive(archive, tree);
    }

    testing_support::TempDir temp{L"archives"};

private:
    bool comStarted_ = false;
};

// The module's documents are what the walk writes for its dialogs today: a
// change to an adapter that alters them shows up here.
TEST_F(ArchiveDocuments, TheModulesDocumentsAreRebuiltByteForByte) {
    for (const ArchiveDialog& dialog : ModuleArchiveDialogs()) {
        SCOPED_TRACE(dialog.resourceName);
        AdaptedTree tree;
        dialog.build(tree);
        const std::string rebuilt = documentOf(tree);
        const std::string committed = testing_support::readFileBytes(committedDocument(dialog.resourceName));
        // A changed document is left beside the scratch folders, for review.
        if (rebuilt != committed) {
            const auto kept = temp.path().parent_path() / (dialog.resourceName + ".rebuilt.xml");
            testing_support::writeFileBytes(kept, rebuilt);
            ADD_FAILURE() << "the document differs; the rebuilt one is " << kept.string();
        }
        EXPECT_TRUE(moduleResource(dialog.resourceName) == committed) << "the module carries another document";

        const auto file = temp / std::wstring(dialog.resourceName.begin(), dialog.resourceName.end());
        testing_support::writeFileBytes(file, rebuilt);
        const auto lint = testing_support::runHostTool("xmllint --noout " + testing_support::hostPath(file));
        EXPECT_EQ(lint.exitCode, 0) << lint.output;
        EXPECT_EQ(xpath(file, "string(/prop.map/prop.list/prop.pair[key='UINodeArchive']/int)"), "1\n");
        EXPECT_EQ(xpath(file, "string(/prop.map/prop.list/prop.pair[key='root']/prop.list/"
                              "prop.pair[key='adapter']/ustring)"),
                  "zelui::ui::UI_SubView\n");
        // Edge constraints in the older form only; the buttons follow the bottom right.
        EXPECT_EQ(xpath(file, "count(//prop.pair[key='Constraints'])"), "0\n");
        EXPECT_EQ(xpath(file, "boolean(//prop.list[prop.pair[key='id']/string='cancel']/"
                              "../../prop.pair/prop.list/prop.pair[key='BindBottomEdgeToParentBottom']/true)"),
                  "true\n");
    }
}

TEST_F(ArchiveDocuments, ATextButtonsRecordHasOneSectionPerAdapterOfItsChain) {
    AdaptedTree tree;
    ModuleArchiveDialogs()[2].build(tree);
    const auto file = temp / L"tabstops.xml";
    testing_support::writeFileBytes(file, documentOf(tree));
    const std::string cancel =
        "//prop.pair[key='children']//prop.list[prop.pair[key='adapter']/ustring='zelui::controls::UI_TextButton']"
        "[.//prop.pair[key='id']/string='cancel']/prop.pair[key='sections']/prop.list";
    EXPECT_EQ(xpath(file, "string(" + cancel + "/prop.pair[key='count']/int)"), "6\n");
    const char* chain[] = {"zelui::controls::UI_TextButton", "zelui::controls::UI_Button",
                           "zelui::controls::UI_InteractiveControlView", "zelui::controls::UI_ControlView",
                           "zelui::ui::UI_SubView", "zelui::ui::UI_Node"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(xpath(file, "string(" + cancel + "/prop.pair[key='section-" + std::to_string(i) +
                                  "']/prop.list/prop.pair[key='sectionName']/ustring)"),
                  std::string(chain[i]) + "\n");
    EXPECT_EQ(xpath(file, "string(" + cancel + "/prop.pair[key='section-0']/prop.list/prop.pair[key='text']/ustring)"),
              "($$$/zelui/dialogs/Cancel=Cancel)\n");
}

TEST_F(ArchiveDocuments, ATreeReadBackWritesTheSameDocumentAndLocalizesItsTexts) {
    for (const ArchiveDialog& dialog : ModuleArchiveDialogs()) {
        SCOPED_TRACE(dialog.resourceName);
        // From the document's text, through the adapters, to the same text.
        AdaptedTree fromText;
        ReadCommitted(dialog.resourceName, fromText);
        ASSERT_TRUE(fromText.Root());
        EXPECT_TRUE(documentOf(fromText) == testing_support::readFileBytes(committedDocument(dialog.resourceName)));

        AdaptedTree tree;
        dialog.build(tree);
        for (ConstraintForm form : {ConstraintForm::kFlagSet, ConstraintForm::kOlderBools}) {
            PropList archive;
            WriteArchive(archive, tree, form);
            AdaptedTree read;
            ReadArchive(archive, read);
            EXPECT_EQ(documentOf(read), documentOf(tree));
            EXPECT_EQ(read.Root()->ChildCount(), tree.Root()->ChildCount());
        }
    }

    AdaptedTree read;
    ReadCommitted("UI_TABSTOPDIALOG", read);
    ASSERT_TRUE(read.Root());
    zelcore::config::install_localizer(std::make_unique<DialogLocalizer>());
    for (const char* name : {"ok", "cancel"}) {
        UI_Node* button = FindByName(read.Root(), name);
        ASSERT_NE(button, nullptr) << name;
        for (UI_NodeAdapterBase* a : chainFrom(read.ClassOf(button))) a->RefreshText(button);
    }
    zelcore::config::install_localizer(nullptr);
    EXPECT_EQ(dynamic_cast<UI_TextButton*>(FindByName(read.Root(), "ok"))->GetText(), u"Gut");
    EXPECT_EQ(dynamic_cast<UI_TextButton*>(FindByName(read.Root(), "cancel"))->GetText(), u"Abbrechen");
}

// The progress dialog read back and shown: at each control's archived centre the
// window shows that control's own colours.
TEST_F(ArchiveDocuments, TheProgressDialogReadBackPaintsEachControlAtItsArchivedCentre) {
    palette.Assign({UI_ProgressBar::kEmptyFillColor});
    palette.AssignShared({UI_ProgressBar::kFillStartColor, UI_ProgressBar::kFillEndColor});
    // The label shares the face's colour, so the centre tells the button whether a
    // glyph covers it or not.
    palette.AssignShared({29, 30, 49, 55});
    AdaptedTree read;
    ReadCommitted("UI_PROGRESSDIALOG", read);
    ASSERT_TRUE(read.Root());
    window->AddChild(read.Root());
    Pump();

    DibCanvas canvas(320, 200, RGB(255, 255, 255));
    canvas.Print(Handle());
    auto idAt = [&](const char* name) {
        UI_Node* control = FindByName(read.Root(), name);
        const RectF b = control->GetBounds(true);
        const auto [id, distance] = palette.Classify(canvas.At(int(b.x + b.width / 2), int(b.y + b.height / 2)));
        // White, or a colour of no control under test, is nobody's.
        return distance < 60 ? id : kNoColorID;
    };
    // Three quarters done: the middle of the bar is filled.
    EXPECT_EQ(idAt("progress"), UI_ProgressBar::kFillStartColor);
    const ColorID cancel = idAt("cancel");
    EXPECT_EQ(cancel, 29u);
    window->RemoveChild(read.Root());
}

}  // namespace
