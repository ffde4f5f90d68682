// The Go To Page, Movie and view step panels and Open File's browse button:
// each loads what its action stores (pages and movies out of range included)
// and writes a change back as one undoable step, only when it differs.
#include "DataPanelFixture.h"
#include "MovieListElement.h"
#include "lintel/IDocument.h"
#include "lintel/ISubject.h"
#include "lintel/inspect/CommandsControl.h"
#include "lintel/inspect/FileDialogs.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

namespace ks = knobwell_sample;

constexpr WidgetID kZoomList = 0x15923, kPageField = 0x159FE, kPageCount = 0x159FF, kMovieList = 0x1592A,
                   kOptionList = 0x1592C, kPathField = 0x15966, kBrowse = 0x15967;
constexpr std::int32_t kGoToPageKind = 0x1561C, kMovieKind = 0x15606, kNextViewKind = 0x15619,
                       kPreviousViewKind = 0x15618, kOpenFileKind = 0x1560B;
// Three pages; Go To Page actions inside and past them, movies chosen and not.
constexpr const char* kDocument = R"({"hostdoc": 1, "name": "Pages",
  "movies": [{"uid": 40, "name": "Intro"}, {"uid": 41, "name": "Outro"}],
  "pages": [{"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "Go", "box": [0, 0, 60, 20], "events": {
      "click": [{"kind": "goToPage", "pageNumber": 1, "page": 11, "zoom": 3}, {"kind": "goToPage", "pageNumber": 7},
                {"kind": "goToPage", "pageNumber": -1}, {"kind": "goToPage", "pageNumber": 2147483647},
                {"kind": "movie", "movie": 40, "play": 2}, {"kind": "movie"},
                {"kind": "nextView"}, {"kind": "previousView"}, {"kind": "openFile"},
                {"kind": "movie", "movie": 11, "play": 1}, {"kind": "goToDestination", "zoom": 1}]}}]},
    {"uid": 11, "bounds": [0, 0, 300, 400]}, {"uid": 12, "bounds": [0, 0, 300, 400]}]})";
// The last movie action names an object that is no movie of the document, as
// one whose movie was deleted does; the Go To Anchor action is only painted.
enum Row {
    kPage1,
    kPagePast,
    kPageMinus1,
    kPageMax,
    kIntro,
    kNoMovie,
    kNextView,
    kPreviousView,
    kOpenFile,
    kGoneMovie,
    kAnchor
};

class PagePanels : public knobwell_testing::DataPanelFixture {
protected:
    PagePanels() : DataPanelFixture(kDocument) {}

    // The page number typed into the field and confirmed with Enter.
    void enterPage(const std::wstring& typed) {
        const auto field = shownPart<ITextControlData>(kPageField);
        ASSERT_TRUE(field);
        ASSERT_TRUE(ui.Click(ks::kActionsPanel, kPageField));
        field->SelectText(0, ITextControlData::kTextEnd);
        ui.Type(ks::kActionsPanel, typed);
        ui.Key(ks::kActionsPanel, VK_RETURN);
        harness::Ui::RunMessages();
    }
};

TEST_F(PagePanels, AGoToPageActionShowsItsPageWithinTheDocument) {
    const struct {
        int row;
        const wchar_t* shown;
        std::int32_t zoom;
    } cases[] = {
        {kPage1, L"2", 3}, {kPagePast, L"3", 0}, {kPageMinus1, L"0", 0}, {kPageMax, L"3", 0},
    };
    for (const auto& c : cases) {
        selectRow(c.row);
        ASSERT_EQ(shownKind(), kGoToPageKind) << c.row;
        EXPECT_EQ(shownText(kPageField), c.shown) << c.row;
        EXPECT_EQ(shownText(kPageCount), L"/ 3") << c.row;
        EXPECT_EQ(chosen(kZoomList), c.zoom) << c.row;
        const auto range = shownPart<IRangeData>(kPageField);
        ASSERT_TRUE(range);
        EXPECT_EQ(range->GetLower(), 1);
        EXPECT_EQ(range->GetUpper(), 3);
    }
}

TEST_F(PagePanels, AnEnteredPageIsWrittenLessOneAndOnlyWhenItDiffers) {
    selectRow(kPage1);
    const auto action = data(kPage1);
    const InterfacePtr<IPageList> pages(
        static_cast<IPageList*>(document.database->Instantiate(kRootUID, kPageListIID)));
    ASSERT_TRUE(pages);
    const struct {
        const wchar_t* typed;
        std::int32_t steps, stored;
        const wchar_t* shown;
    } cases[] = {
        {L"2", 0, 1, L"2"},   // the number shown
        {L"3", 1, 2, L"3"},   {L"1", 1, 0, L"1"},
        {L"12", 1, 2, L"3"},  // past the count: the last page
        {L"0", 1, 0, L"1"},   // below 1: the first
        {L"x", 0, 0, L"1"},   // no digits: the field keeps its lower bound
    };
    for (const auto& c : cases) {
        const std::int32_t before = LintelUndoCount();
        enterPage(c.typed);
        EXPECT_EQ(LintelUndoCount(), before + c.steps) << c.typed;
        EXPECT_EQ(action->GetPageNumber(), c.stored) << c.typed;
        EXPECT_EQ(shownText(kPageField), c.shown) << c.typed;
        // The page the action goes to follows the number.
        EXPECT_EQ(action->GetPageUID(), pages->GetNthPageUID(c.stored)) << c.typed;
    }
    // Typing without confirming writes nothing yet.
    const std::int32_t before = LintelUndoCount();
    ASSERT_TRUE(ui.Click(ks::kActionsPanel, kPageField));
    ui.Type(ks::kActionsPanel, L"2");
    harness::Ui::RunMessages();
    EXPECT_EQ(LintelUndoCount(), before);
    EXPECT_EQ(action->GetPageNumber(), 0);
}

TEST_F(PagePanels, PagesOutsideTheDocumentAreKeptUntilANewOneIsEntered) {
    for (const int row : {kPagePast, kPageMinus1, kPageMax}) {
        selectRow(row);
        const auto action = data(row);
        const std::int32_t stored = action->GetPageNumber();
        // A zoom change writes the page the field shows: the last one for a
        // page past the end; a page before the first shows as 0 and stays.
        choose(kZoomList, 1);
        EXPECT_EQ(action->GetZoom(), 1) << row;
        EXPECT_EQ(action->GetPageNumber(), stored < 0 ? stored : 2) << row;
        enterPage(L"2");
        EXPECT_EQ(action->GetPageNumber(), 1) << row;
    }
}

TEST_F(PagePanels, AMovieActionShowsAndWritesItsMovieAndOption) {
    selectRow(kIntro);
    ASSERT_EQ(shownKind(), kMovieKind);
    const auto movies = shownPart<IListControlData>(kMovieList);
    ASSERT_TRUE(movies);
    ASSERT_EQ(movies->Length(), 2);
    EXPECT_EQ(std::wstring(movies->GetRowText(1).GrabTString()), L"Outro");
    EXPECT_EQ(chosen(kMovieList), 0);
    EXPECT_EQ(chosen(kOptionList), 2);
    EXPECT_EQ(shownPart<IListControlData>(kOptionList)->Length(), 4);
    const auto action = data(kIntro);
    const UID intro = action->GetMovie();
    const struct {
        WidgetID list;
        std::int32_t index, steps, option;
        bool outro;
    } cases[] = {
        {kMovieList, 0, 0, 2, false},  // the movie it has
        {kMovieList, 1, 1, 2, true},   {kOptionList, 3, 1, 3, true},
        {kOptionList, 3, 0, 3, true},  {kMovieList, 0, 1, 3, false},
    };
    for (const auto& c : cases) {
        const std::int32_t before = LintelUndoCount();
        choose(c.list, c.index);
        EXPECT_EQ(LintelUndoCount(), before + c.steps) << c.list << " " << c.index;
        EXPECT_EQ(action->GetPlayOption(), c.option);
        EXPECT_EQ(action->GetMovie() == intro, !c.outro);
    }
    // A movie the document no longer lists: none chosen; a write stores no movie.
    selectRow(kGoneMovie);
    ASSERT_NE(data(kGoneMovie)->GetMovie(), kInvalidUID);
    EXPECT_EQ(chosen(kMovieList), -1);
    EXPECT_EQ(chosen(kOptionList), 1);
    choose(kOptionList, 3);
    EXPECT_EQ(data(kGoneMovie)->GetMovie(), kInvalidUID);
    EXPECT_EQ(data(kGoneMovie)->GetPlayOption(), 3);
    // No movie stored: none chosen, the option its default.
    selectRow(kNoMovie);
    EXPECT_EQ(chosen(kMovieList), -1);
    EXPECT_EQ(chosen(kOptionList), 0);
    choose(kOptionList, 1);
    EXPECT_EQ(data(kNoMovie)->GetMovie(), kInvalidUID);
    EXPECT_EQ(data(kNoMovie)->GetPlayOption(), 1);
}

TEST_F(PagePanels, TheViewStepsShowALabelAndNothingToChange) {
    for (const auto& [row, kind] : {std::pair{kNextView, kNextViewKind}, std::pair{kPreviousView, kPreviousViewKind}}) {
        selectRow(row);
        ASSERT_EQ(shownKind(), kind);
        EXPECT_FALSE(shownPart<IDropDownListController>(kZoomList));
        EXPECT_FALSE(InterfacePtr<IObserver>(shownPanel(), IObserver::kDefaultIID));
        EXPECT_TRUE(shownPart<ITextControlData>(0x15965));
    }
}

TEST_F(PagePanels, BrowsingPutsTheChosenFileIntoTheAction) {
    selectRow(kOpenFile);
    ASSERT_EQ(shownKind(), kOpenFileKind);
    const auto action = data(kOpenFile);
    LintelQueueFileDialogAnswer(L"C:\\docs\\chosen.bvnd", 0, 0);
    const std::int32_t before = LintelUndoCount();
    ASSERT_TRUE(ui.Click(ks::kActionsPanel, kBrowse));
    harness::Ui::RunMessages();
    EXPECT_EQ(std::wstring(action->GetDocumentPath().GrabTString()), L"C:\\docs\\chosen.bvnd");
    EXPECT_EQ(shownText(kPathField), L"C:\\docs\\chosen.bvnd");
    EXPECT_EQ(LintelUndoCount(), before + 1);
    LintelFileDialogRecord record{};
    ASSERT_EQ(LintelLastFileDialog(&record), 1);
    EXPECT_EQ(record.save, 0);
    EXPECT_EQ(record.options & 4u, 4u);
    EXPECT_EQ(std::wstring(record.title), L"Select File to be Opened");
    // A cancelled dialog changes nothing.
    LintelQueueFileDialogAnswer(nullptr, 0, 0);
    ASSERT_TRUE(ui.Click(ks::kActionsPanel, kBrowse));
    harness::Ui::RunMessages();
    EXPECT_EQ(std::wstring(action->GetDocumentPath().GrabTString()), L"C:\\docs\\chosen.bvnd");
    EXPECT_EQ(LintelUndoCount(), before + 1);
}

// The Buttons panel painted with each panel shown: pngcheck accepts the file,
// and within the shown panel's frame, at its size, PIL finds its labels and
// fields drawn over the background.
const char* const kPanelDrawn = R"(
import sys
from PIL import Image
shot = Image.open(sys.argv[1]).convert('RGB')
left, top, right, bottom = (int(v) for v in sys.argv[2].split(','))
panel = shot.crop((left, top, right, bottom))
print('%dx%d' % panel.size, 'drawn' if len(panel.getcolors(1 << 16) or []) > 1 else 'blank')
)";

TEST_F(PagePanels, EachPanelIsDrawnAtItsSize) {
    const testing_support::TempDir folder(L"page-panels-picture");
    // The view steps' label has no text: their panel shows nothing.
    const struct {
        int row;
        const char* seen;
    } cases[] = {{kPage1, "211x50 drawn"},    {kIntro, "211x50 drawn"}, {kNextView, "211x20 blank"},
                 {kOpenFile, "211x50 drawn"}, {kAnchor, "201x75 drawn"}};
    for (const auto& c : cases) {
        selectRow(c.row);
        const auto file = folder / (L"panel" + std::to_wstring(c.row) + L".png");
        ASSERT_TRUE(ui.Render(ks::kActionsPanel, file));
        const auto checked = testing_support::runHostTool("pngcheck " + testing_support::hostPath(file));
        EXPECT_EQ(checked.exitCode, 0) << checked.output;
        const TSRect at = windowFrame(shownPanel());
        const auto read = testing_support::runPython(
            kPanelDrawn, {testing_support::hostPath(file), std::to_string(int(at.left)) + "," +
                                                               std::to_string(int(at.top)) + "," +
                                                               std::to_string(int(at.right)) + "," +
                                                               std::to_string(int(at.bottom))});
        ASSERT_EQ(read.exitCode, 0) << read.output;
        EXPECT_EQ(read.output, std::string(c.seen) + "\n") << c.row;
    }
}

// Seeded random page entries, choices and undo: the selected action always
// holds what its panel last showed.
TEST_F(PagePanels, AStormKeepsEachActionAsItsPanelShows) {
    std::mt19937 random(20261216);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::int32_t base = LintelUndoCount();
    const int kSteps = testing_support::testDepth(200, 2000);
    for (int step = 0; step < kSteps; ++step) {
        const int row = pick(kNoMovie + 1);
        selectRow(row);
        const bool page = row <= kPageMax;
        switch (pick(3)) {
        case 0:
            if (page)
                enterPage(std::to_wstring(pick(5)));
            else
                choose(kMovieList, pick(3) - 1);
            break;
        case 1:
            if (page)
                choose(kZoomList, pick(5));
            else
                choose(kOptionList, pick(4));
            break;
        case 2:
            if (LintelUndoCount() > base) undo(row);
            break;
        }
        const auto action = data(row);
        ASSERT_TRUE(action) << step;
        ASSERT_EQ(shownKind(), page ? kGoToPageKind : kMovieKind) << step;
        if (page) {
            const std::int64_t stored = action->GetPageNumber();
            EXPECT_EQ(shownText(kPageField), std::to_wstring(std::min<std::int64_t>(stored + 1, 3))) << step;
            if (chosen(kZoomList) >= 0) {
                EXPECT_EQ(chosen(kZoomList), action->GetZoom()) << step;
            }
            continue;
        }
        const auto movies = shownPart<IListControlDataOf<knobwell::MovieListElement>>(kMovieList,
                                                                                      IListControlData::kDefaultIID);
        const std::int32_t shown = chosen(kMovieList);
        EXPECT_EQ(shown >= 0 ? movies->Get(shown).movie.uid : kInvalidUID, action->GetMovie()) << step;
        EXPECT_EQ(chosen(kOptionList), action->GetPlayOption()) << step;
    }
}

}  // namespace
