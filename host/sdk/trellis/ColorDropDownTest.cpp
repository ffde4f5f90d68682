// The colour drop-down over a built document: it shows a layer's colour among
// the host's layer colours and hands back colour objects of that document.
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Recorder.h"
#include "lintel/CreateObject.h"
#include "lintel/IHyperlinks.h"
#include "lintel/ILayers.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IColorDropDown.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Art has the host's Red, Ink a colour of its own.
constexpr const char* kDocument = R"({"hostdoc": 1,
  "layers": [{"uid": 1, "name": "Art", "color": [255, 79, 79]}, {"uid": 2, "name": "Ink", "color": [10, 20, 30]}],
  "pages": [{"uid": 10, "items": []}]})";

struct ColorDropDown : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "colours.json", built, error)) << error;
        widget = InterfacePtr<IColorDropDown>(CreateObject<IColorDropDown>(kColorDropDownWidgetBoss));
        ASSERT_TRUE(widget);
    }
    void TearDown() override {
        widget.reset();
        if (built.database) harness::DocumentBuilder::Close(built);
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    UIDRef layerColor(std::uint32_t described) const {
        const InterfacePtr<IDocumentLayer> layer(
            static_cast<IDocumentLayer*>(built.database->Instantiate(built.uid(described), kDocumentLayerIID)));
        return {built.database, layer ? layer->GetColorUID() : kInvalidUID};
    }
    std::uint32_t rgb(const UIDRef& color) const {
        const InterfacePtr<IColorData> data(
            color.database ? static_cast<IColorData*>(color.database->Instantiate(color.uid, kColorDataIID)) : nullptr);
        return data ? data->GetRGB() : 0xFFFFFFFFu;
    }
    InterfacePtr<IDropDownListController> chooser() const {
        return InterfacePtr<IDropDownListController>(widget.get(), IDropDownListController::kDefaultIID);
    }
    // The entries as "name, name, ..." with the chosen one in brackets.
    std::wstring entries() const {
        const InterfacePtr<IListControlData> list(widget.get(), IListControlData::kDefaultIID);
        std::wstring out;
        for (std::int32_t i = 0; list && i < list->Length(); ++i) {
            const TSString text = list->GetRowText(i);
            const std::wstring name(text.GrabTString(), text.GrabTString() + text.UnitLength());
            out += (i ? L", " : L"") + (i == chooser()->GetSelected() ? L"[" + name + L"]" : name);
        }
        return out;
    }

    std::unique_ptr<harness::HostSession> session;
    harness::BuiltDocument built;
    InterfacePtr<IColorDropDown> widget;
};

constexpr const wchar_t* kHostColours =
    L"Light Blue, Red, Green, Blue, Yellow, Magenta, Cyan, Gray, Black, Orange";

// What it shows for a colour, and what it hands back before anything is chosen.
TEST_F(ColorDropDown, ShowsAColourAmongTheHostsOrAsItsOwnEntry) {
    const struct {
        const char* what;
        UIDRef shown;
        const wchar_t* entries;
        bool null;
    } cases[] = {
        {"a host colour", layerColor(1),
         L"Light Blue, [Red], Green, Blue, Yellow, Magenta, Cyan, Gray, Black, Orange", false},
        {"a colour of its own", layerColor(2), L"Light Blue, Red, Green, Blue, Yellow, Magenta, Cyan, Gray, Black, Orange, [Custom]",
         false},
        {"none, in a document", {built.database, kInvalidUID}, kHostColours, true},
        {"no colour object", {built.database, built.uid(10)}, kHostColours, true},
        {"the null reference", {}, kHostColours, true},
    };
    for (const auto& c : cases) {
        widget->SetColor(c.shown, kFalse);
        EXPECT_EQ(entries(), c.entries) << c.what;
        EXPECT_EQ(widget->IsNullColor() != kFalse, c.null) << c.what;
        const UIDRef chosen = widget->GetColor();
        if (c.null) {
            EXPECT_EQ(chosen.database, nullptr) << c.what;
            EXPECT_EQ(chosen.uid, kInvalidUID) << c.what;
        } else {
            // The shown colour is handed back as it is: the layer's own object.
            EXPECT_EQ(chosen.database, c.shown.database) << c.what;
            EXPECT_EQ(chosen.uid, c.shown.uid) << c.what;
        }
    }
}

// A host colour chosen is handed back as the document's colour object of it,
// the same one each time; the shown colour's own entry as the shown colour.
TEST_F(ColorDropDown, AChosenHostColourIsAColourObjectOfTheDocument) {
    widget->SetColor(layerColor(2), kFalse);
    const InterfacePtr<ISubject> subject(widget.get(), kSubjectIID);
    harness::ChangeRecorder heard(subject.get(), kDropDownProtocol);
    chooser()->Select(3);
    EXPECT_EQ(heard.changes().size(), 1u);
    const UIDRef blue = widget->GetColor();
    EXPECT_EQ(blue.database, built.database);
    EXPECT_NE(blue.uid, layerColor(2).uid);
    EXPECT_EQ(rgb(blue), 0x4F4FFFu);
    EXPECT_EQ(widget->GetColor().uid, blue.uid);
    EXPECT_FALSE(widget->IsNullColor());
    chooser()->Select(10);  // Custom: Ink's own colour again
    EXPECT_EQ(widget->GetColor().uid, layerColor(2).uid);
    EXPECT_EQ(rgb(widget->GetColor()), 0x0A141Eu);

    // Showing none of a document still lets the user choose one of its colours.
    widget->SetColor({built.database, kInvalidUID}, kFalse);
    chooser()->Select(0);
    EXPECT_EQ(rgb(widget->GetColor()), 0x4F99FFu);
    // Without a document there is nothing to hand back.
    widget->SetColor({}, kFalse);
    chooser()->Select(0);
    EXPECT_TRUE(widget->IsNullColor());
}

}  // namespace
