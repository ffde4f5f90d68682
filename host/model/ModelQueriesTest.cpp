/*
 * Checks what the model's objects answer about a built document: page names and ranges, geometry,
 * text, hyperlinks, links, buttons and their actions. Tests name objects by the numbers of the
 * description, and uid() turns these into the database's UIDs before they are compared. Objects
 * are reached by interface, either through query and root or by instantiating a UID that another
 * object answered. Expected values follow from the sample document, so a change to that sample
 * must be carried through here.
 */
#include "harness/DocumentBuilder.h"
#include "harness/Recorder.h"
#include "lintel/CreateObject.h"
#include "lintel/IButtons.h"
#include "lintel/IDocument.h"
#include "lintel/IHierarchy.h"
#include "lintel/IHyperlinks.h"
#include "lintel/ILinks.h"
#include "lintel/ITextModel.h"
#include "lintel/IUIColorUtils.h"
#include "testing/ModelFixture.h"

#include <gtest/gtest.h>

namespace model_testing {
namespace {

// The type gives both the ID asked for and the cast, so the two cannot disagree.
template <class I>
InterfacePtr<I> utility() {
    return InterfacePtr<I>(static_cast<I*>(UtilsBoss::QueryUtils(I::kDefaultIID)));
}

using ModelPages = BuiltDocumentTest;

TEST_F(ModelPages, ResolveRangeTextsIntoPagesOrRefuseThem) {
    auto pages = root<IPageList>();
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->GetPageCount(), 3);
    struct RangeCase {
        const wchar_t* text;
        ErrorCode result;
        std::vector<std::uint32_t> described;
    };
    // Ranges are read by page name, and the third page is named iii: "1-2, iii" is the whole
    // document, while "iii-1" runs backwards. Empty text is a valid range of no pages, but a range
    // with its end left off is refused.
    const RangeCase cases[] = {
        {L"1-3, 5", kInvalidPageRangeError, {}},
        {L"1-2, iii", kSuccess, {10, 11, 12}},
        {L"2", kSuccess, {11}},
        {L"", kSuccess, {}},
        {L"3-1", kInvalidPageRangeError, {}},
        {L"iii-1", kInvalidPageRangeError, {}},
        {L"x", kInvalidPageRangeError, {}},
        {L"1-", kInvalidPageRangeError, {}},
    };
    for (const auto& range : cases) {
        // One place more than the document has pages, so each accepted range fits whole.
        UID found[4];
        std::int32_t count = -1;
        EXPECT_EQ(pages->ResolvePageRange(TSString(range.text), found, 4, &count), range.result)
            << range.text;
        std::vector<std::uint32_t> expected, got;
        for (const auto described : range.described) expected.push_back(uid(described).Get());
        // A refused range must leave the count at zero or below, or this loop would collect pages
        // where none are expected.
        for (std::int32_t i = 0; i < count; ++i) got.push_back(found[i].Get());
        EXPECT_EQ(got, expected) << range.text;
    }
}

TEST_F(ModelPages, ResolvingIntoASmallListCountsEveryPage) {
    auto pages = root<IPageList>();
    UID first = kInvalidUID;
    std::int32_t count = 0;
    // Pages 2 and iii match but only one fits: the count tells how many there are, not how many
    // were written, so a caller can learn the size it needs.
    EXPECT_EQ(pages->ResolvePageRange(TSString(L"2-iii"), &first, 1, &count), kSuccess);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(first, uid(11));
    EXPECT_EQ(pages->ResolvePageRange(TSString(std::wstring(100000, L',').c_str()), nullptr, 0, &count),
              kInvalidPageRangeError);
    // The count still held 2 from the call before, so zero shows that a refusal resets it.
    EXPECT_EQ(count, 0);
}

TEST_F(ModelPages, NamesAndRangeTextsOfPages) {
    auto pages = root<IPageList>();
    EXPECT_EQ(ToUTF8(pages->GetPageName(uid(12), 0, 1, 2, 1)), "iii");
    // Object 100 is a rectangle, and what is no page has an empty name.
    EXPECT_EQ(ToUTF8(pages->GetPageName(uid(100), 0, 1, 2, 1)), "");
    const UID spreadPages[] = {uid(10), uid(11)};
    // Neighbouring pages are joined with a dash.
    EXPECT_EQ(ToUTF8(pages->GetPageRangeText(spreadPages, 2, 0, 1, 2, 0, 1)), "1-2");
    const UID scattered[] = {uid(12), uid(10), uid(100)};
    // Pages keep the order of the list given, not that of the document, and the rectangle is left
    // out without spoiling the rest.
    EXPECT_EQ(ToUTF8(pages->GetPageRangeText(scattered, 3, 0, 1, 2, 0, 1)), "iii, 1");
    auto document = root<IDocument>();
    EXPECT_EQ(ToUTF8(document->GetName()), "Spread sample");
    EXPECT_EQ(ToUTF8(document->GetFile()), "spread.bvnd");
    EXPECT_EQ(document->GetSpreadCount(), 2);
    EXPECT_EQ(document->GetDrawingSettingsUID(), kRootUID) << "the document holds its drawing settings";
    EXPECT_TRUE(root<IDrawingSettings>());
    EXPECT_EQ(root<ITransparencyPreferences>()->GetBlendSpace(), kBlendSpaceDocumentCMYK);
    InterfacePtr<ISubject> subject(root<ISubject>());
    EXPECT_TRUE(subject);
}

using ModelGeometry = BuiltDocumentTest;

// Item 111 is a rectangle [0 0 40 20] turned by 90 degrees into its group
// (translated by 40, 60) on page 11, the second page of the spread.
TEST_F(ModelGeometry, BoundsMatricesAndContainersOfATurnedItemInAGroup) {
    auto geometry = query<IGeometry>(111);
    auto transform = query<ITransform>(111);
    ASSERT_TRUE(geometry && transform);
    // Each mode adds one step. From the parent's box, the group's shift (40, 60) and the page's
    // place at x 300 move the left side from 80 to 420 and the top from 10 to 70. Spread and
    // pasteboard agree because this spread is the first and lies at the pasteboard's origin.
    const struct {
        std::int32_t mode;
        TSRect bounds;
    } modes[] = {
        {kInnerBounds, {0, 0, 40, 20}},
        {kParentBounds, {80, 10, 100, 50}},
        {kSpreadBounds, {420, 70, 440, 110}},
        {kPasteboardBounds, {420, 70, 440, 110}},
    };
    for (const auto& mode : modes) EXPECT_EQ(geometry->GetBounds(mode.mode), mode.bounds) << mode.mode;
    EXPECT_EQ(transform->InnerToParentMatrix(), (TSMatrix{0, 1, -1, 0, 100, 10}));
    // The shift adds up to 100 + 40 + 300 = 440 and 10 + 60 = 70; the turn stays as it was because
    // group and page only move.
    EXPECT_EQ(transform->InnerToSpreadMatrix(), (TSMatrix{0, 1, -1, 0, 440, 70}));
    // The matrix given applies to the inner box, not to the parent's: 40 * 2 + 1 = 81 and 20 * 2 +
    // 1 = 41.
    EXPECT_EQ(geometry->GetBoundingBox({2, 0, 0, 2, 1, 1}), (TSRect{1, 1, 81, 41}));
    auto spreads = utility<ISpreadUtils>();
    ASSERT_TRUE(spreads);
    EXPECT_EQ(spreads->GetContainingSpread({database(), uid(111)}), uid(20));
    // The item's direct parent is the group, so the page is found only by climbing past it.
    EXPECT_EQ(spreads->GetContainingPage({database(), uid(111)}), uid(11));
    UID pages[2];
    EXPECT_EQ(spreads->GetSpreadPages({database(), uid(20)}, pages, 2), 2);
    EXPECT_EQ(pages[1], uid(11));
    auto hierarchy = query<IHierarchy>(111);
    EXPECT_EQ(hierarchy->GetParentUID(), uid(110));
    // Pages take part in the same hierarchy as items, with the spread as their parent.
    EXPECT_EQ(query<IHierarchy>(11)->GetParentUID(), uid(20));
    // Children are counted from zero, so index 1 is the group's second child.
    EXPECT_EQ(query<IHierarchy>(110)->GetChildUID(1), uid(112));
    TSRect bounds;
    ASSERT_TRUE(utility<IBoundsUtils>()->GetItemBounds({database(), uid(111)}, kParentBounds, &bounds));
    EXPECT_EQ(bounds, (TSRect{80, 10, 100, 50}));
}

TEST_F(ModelGeometry, SpreadsLieOneBelowTheOtherOnThePasteboard) {
    // The first spread is 400 high and the gap is 36, so the second begins at 436 and, with one
    // page of 300 by 400, ends at 836.
    EXPECT_EQ(query<IGeometry>(21)->GetBounds(kPasteboardBounds), (TSRect{0, 436, 300, 836}));
    EXPECT_EQ(query<ITransform>(12)->InnerToPasteboardMatrix(), (TSMatrix{1, 0, 0, 1, 0, 436}));
    // Page 11 stands to the right of page 10, which is 300 wide.
    EXPECT_EQ(query<ITransform>(11)->InnerToSpreadMatrix(), (TSMatrix{1, 0, 0, 1, 300, 0}));
    EXPECT_EQ(query<ISpread>(20)->GetNthPageUID(0), uid(10));
}

// A text frame [10 20 110 60] turned by 90 degrees and scaled by 1.5 on the
// page of the second spread, which lies at 436 on the pasteboard.
TEST_F(ModelGeometry, BoundingBoxesThroughThePasteboardFollowTheMatrixGiven) {
    harness::BuiltDocument built;
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(R"({"hostdoc": 1,
      "pages": [{"uid": 10, "bounds": [0, 0, 300, 400]},
                {"uid": 11, "bounds": [0, 0, 300, 400], "items": [
                  {"uid": 111, "frame": [10, 20, 110, 60], "matrix": [0, 1.5, -1.5, 0, 200, 50], "story": 300}]}],
      "spreads": [{"uid": 20, "pages": [10]}, {"uid": 21, "pages": [11]}],
      "stories": [{"uid": 300, "paragraphs": ["Turned"]}]})",
                                                "turned.json", built, error))
        << error;
    // Looks in the document built here; the fixture's query would search the sample document,
    // where the same numbers name other objects.
    const auto transformOf = [&](std::uint32_t described) {
        return InterfacePtr<ITransform>(
            static_cast<ITransform*>(built.database->Instantiate(built.uid(described), kTransformIID)));
    };
    const auto frame = transformOf(111);
    ASSERT_TRUE(frame);
    // The page adds no shift of its own, so only the spread's place is added: 50 + 436 = 486.
    const TSMatrix toPasteboard = frame->InnerToPasteboardMatrix();
    EXPECT_EQ(toPasteboard, (TSMatrix{0, 1.5, -1.5, 0, 200, 486}));
    // The matrix of each case is applied after the way to the pasteboard. There the frame spans x
    // from 200 - 1.5 * 60 = 110 to 200 - 1.5 * 20 = 170, and y from 486 + 1.5 * 10 = 501 to 486 +
    // 1.5 * 110 = 651. The scaled case makes of this 2 * 110 - 10 = 210 on the left and 0.5 * 501
    // + 5 = 255.5 at the top; the turned one swaps the axes and negates x.
    const struct {
        const char* what;
        TSMatrix matrix;
        TSRect box;
    } cases[] = {
        {"identity: the pasteboard bounds", {}, {110, 501, 170, 651}},
        {"undoing the frame's matrix: the inner bounds", *Inverted(toPasteboard), {10, 20, 110, 60}},
        {"undoing the page's: the bounds on the page",
         *Inverted(transformOf(11)->InnerToPasteboardMatrix()),
         {110, 65, 170, 215}},
        {"scaled and moved", {2, 0, 0, 0.5, -10, 5}, {210, 255.5, 330, 330.5}},
        {"turned back by 90 degrees", {0, -1, 1, 0, 0, 0}, {501, -170, 651, -110}},
    };
    for (const auto& c : cases) {
        // No case expects -1, so a side the call leaves unwritten shows up.
        TSRect box{-1, -1, -1, -1};
        ASSERT_TRUE(frame->GetBoundingBoxThroughPasteboard(&box, c.matrix, kPathBoundingBox)) << c.what;
        // Inverting a matrix divides, which can leave rounding errors, so the sides are compared
        // with a tolerance.
        EXPECT_NEAR(box.left, c.box.left, 1e-9) << c.what;
        EXPECT_NEAR(box.top, c.box.top, 1e-9) << c.what;
        EXPECT_NEAR(box.right, c.box.right, 1e-9) << c.what;
        EXPECT_NEAR(box.bottom, c.box.bottom, 1e-9) << c.what;
    }
    // The geometry answers the same box under the frame's own matrix.
    const InterfacePtr<IGeometry> geometry(
        static_cast<IGeometry*>(built.database->Instantiate(built.uid(111), kGeometryIID)));
    TSRect box;
    ASSERT_TRUE(frame->GetBoundingBoxThroughPasteboard(&box, {}, kPathBoundingBox));
    EXPECT_EQ(box, geometry->GetBounds(kPasteboardBounds));
    // Pages and spreads answer theirs as well.
    ASSERT_TRUE(transformOf(21)->GetBoundingBoxThroughPasteboard(&box, {}, kPathBoundingBox));
    EXPECT_EQ(box, (TSRect{0, 436, 300, 836}));
    // A kind of box this host does not know, or nowhere to write it, is refused.
    const TSRect untouched{1, 2, 3, 4};
    box = untouched;
    // A refusal must leave the caller's box as it was, which is why it is compared with its old
    // value afterwards.
    EXPECT_FALSE(frame->GetBoundingBoxThroughPasteboard(&box, {}, 1));
    EXPECT_EQ(box, untouched);
    EXPECT_FALSE(frame->GetBoundingBoxThroughPasteboard(nullptr, {}, kPathBoundingBox));
    // This document was built by the test and not by the fixture, so the test closes it itself.
    harness::DocumentBuilder::Close(built);
}

TEST_F(ModelGeometry, PathsAnswerTheirOutline) {
    auto geometry = query<IGeometry>(112);
    TSPathSegment segments[8];
    // The array has more room than the path needs, so 4 is the true length of the outline and not
    // a cut-off one.
    ASSERT_EQ(geometry->GetOutline(segments, 8), 4);
    EXPECT_EQ(segments[2].op, 2);
    EXPECT_EQ(segments[2].points[4], 10);
    EXPECT_EQ(segments[3].op, 3);
    // With no array and no room the call still answers the number of segments, so a caller can ask
    // for the size first.
    EXPECT_EQ(query<IGeometry>(100)->GetOutline(nullptr, 0), 5);
}

using ModelText = BuiltDocumentTest;

// Story 300: "Hello world" and "Second one", each with its paragraph mark (23
// units), runs of 6 and 17; frame 101 shows lines of 6 and 6, frame 113 of 5 and 4.
TEST_F(ModelText, ParagraphsLinesAndRunsOfAStoryAcrossTwoFrames) {
    auto paragraphs = query<IParagraphs>(300);
    ASSERT_TRUE(paragraphs);
    // A paragraph mark belongs to the paragraph it ends: index 11 is still in the first, and 12
    // opens the second. Index 23 is the length of the story, so it is already outside and answers
    // -1, as a negative index does.
    const struct {
        std::int32_t index, start, length;
    } starts[] = {{0, 0, 12}, {11, 0, 12}, {12, 12, 11}, {22, 12, 11}, {23, -1, 0}, {-1, -1, 0}};
    for (const auto& at : starts) {
        std::int32_t length = 0;
        EXPECT_EQ(paragraphs->GetParagraphStart(at.index, &length), at.start) << at.index;
        // Without a paragraph only the start is checked; the length is then left open.
        if (at.start >= 0) {
            EXPECT_EQ(length, at.length) << at.index;
        }
    }
    auto first = query<IFrameLines>(101);
    auto second = query<IFrameLines>(113);
    ASSERT_EQ(first->GetLineCount(), 2);
    ASSERT_EQ(second->GetLineCount(), 2);
    std::int32_t start = 0, length = 0;
    // Line starts count from the beginning of the story, not of the frame: frame 113 begins at 12
    // and its first line takes 5 units, so the second starts at 17.
    ASSERT_TRUE(second->GetLine(1, &start, &length));
    EXPECT_EQ(start, 17);
    EXPECT_EQ(length, 4);
    // Runs are cut at lines: frame 101 holds run 1 (0-6) and the start of run 2 (6-12).
    auto runs = query<IFrameRuns>(101);
    ASSERT_EQ(runs->GetRunCount(), 2);
    ASSERT_TRUE(runs->GetRun(1, &start, &length));
    EXPECT_EQ(start, 6);
    EXPECT_EQ(length, 6);
    EXPECT_EQ(ToUTF8(runs->GetRunFont(0)), "Sans");
    EXPECT_EQ(ToUTF8(runs->GetRunFill(0)), "Red");
    EXPECT_EQ(runs->GetRunSize(1), 10);
    auto secondRuns = query<IFrameRuns>(113);
    // Both pieces come from the story's second run (6-23); the line break at 17 cuts it in two,
    // into 12-17 and 17-21.
    EXPECT_EQ(secondRuns->GetRunCount(), 2);
    EXPECT_EQ(query<ITextFrame>(113)->GetTextStart(), 12);
    std::int32_t value = 0, remaining = 0;
    auto characterRuns = query<ITextRuns>(300, kCharacterRunsIID);
    // Index 8 is in the second run, which ends at 23, so 15 units remain, counting the one at 8.
    ASSERT_TRUE(characterRuns->GetValueAt(8, kRunStyleSelector, &value, &remaining));
    EXPECT_EQ(value, 2);
    EXPECT_EQ(remaining, 15);
    // A selector other than the style's is refused instead of being answered with a style.
    EXPECT_FALSE(characterRuns->GetValueAt(8, TSIID(1), &value, &remaining));
    ASSERT_TRUE(
        query<ITextRuns>(300, kParagraphRunsIID)->GetValueAt(14, kRunStyleSelector, &value, &remaining));
    // Paragraph runs follow the paragraphs: the second one covers 12 to 23, which leaves 9 units
    // from 14.
    EXPECT_EQ(value, 2);
    EXPECT_EQ(remaining, 9);
    auto compare = query<IAttributeCompare>(300);
    // The run boundary lies at 6, so 6 and 22 share a run although a line and a frame end between
    // them, while the neighbours 5 and 6 do not.
    EXPECT_TRUE(compare->SameAttributes(6, 22));
    EXPECT_FALSE(compare->SameAttributes(5, 6));
    auto text = query<ITextModel>(300);
    EXPECT_EQ(text->FindFrame(14), uid(113));
    // The last line of frame 113 ends at 21, so the rest of the story stands in no frame.
    EXPECT_EQ(text->FindFrame(22), kInvalidUID);  // overset
    std::wstring word;
    // IsValid is asked before the character is read, so a story without a space would end the loop
    // at its end.
    for (TextIterator it(text.get(), 12); it.IsValid() && *it != L' '; ++it) word += *it;
    EXPECT_EQ(word, L"Second");
    // Starts as the opposite of the expected answer, so a call that succeeds without writing it
    // fails the check below.
    bool16 excluded = kTrue;
    EXPECT_EQ(query<ITextFrameCheck>(101)->IsExcluded(&excluded), kSuccess);
    EXPECT_FALSE(excluded);
}

TEST_F(ModelText, InlinesStandAtTheirPositionInTheStory) {
    auto objects = utility<ITextObjectUtils>();
    ASSERT_TRUE(objects);
    // Only the exact position finds the inline: the one after it has none, and neither has the
    // same position in another story.
    EXPECT_EQ(objects->GetObjectAt({database(), uid(301)}, 3), uid(120));
    EXPECT_EQ(objects->GetObjectAt({database(), uid(301)}, 4), kInvalidUID);
    EXPECT_EQ(objects->GetObjectAt({database(), uid(300)}, 3), kInvalidUID);
    EXPECT_EQ(query<IHierarchy>(120)->GetChildUID(0), uid(121));
    // The top of 536 lies 100 below the second spread, which starts at 436, so an object's bounds
    // count that spread's place too.
    EXPECT_EQ(query<IGeometry>(122)->GetBounds(kPasteboardBounds), (TSRect{100, 536, 150, 586}));
}

using ModelHyperlinks = BuiltDocumentTest;

TEST_F(ModelHyperlinks, DestinationsByClassWithAnchorsPlacedOrNot) {
    const auto destinationOf = [&](std::uint32_t link) {
        return query<IHyperlink>(link)->GetDestinationUID();
    };
    // The class tells the kinds of destination apart, since a hyperlink answers only a UID. A UID
    // that gives no object counts as kInvalidClass instead of stopping the test.
    const auto classOf = [&](UID object) {
        InterfacePtr<IBoss> boss(static_cast<IBoss*>(database()->Instantiate(object, kBossIID)));
        return boss ? boss->GetClass() : kInvalidClass;
    };
    const UID address = destinationOf(400), page = destinationOf(401), placed = destinationOf(402),
              unplaced = destinationOf(403);
    EXPECT_EQ(classOf(address), kURLDestinationBoss);
    EXPECT_EQ(classOf(page), kPageDestinationBoss);
    EXPECT_EQ(classOf(placed), kTextAnchorBoss);
    InterfacePtr<IHyperlinkDestination> url(
        static_cast<IHyperlinkDestination*>(database()->Instantiate(address, kHyperlinkDestinationIID)));
    EXPECT_EQ(ToUTF8(url->GetAddress()), "example.org");
    InterfacePtr<IPageDestination> target(
        static_cast<IPageDestination*>(database()->Instantiate(page, kPageDestinationIID)));
    EXPECT_EQ(target->GetPageUID(), uid(12));
    // An anchor knows its story and an index but no frame. The frame comes from asking the story's
    // text model which one shows that index, so an anchor in text that no frame shows has none.
    const auto frameOf = [&](UID anchor) {
        InterfacePtr<IAnchorStory> story(
            static_cast<IAnchorStory*>(database()->Instantiate(anchor, kAnchorStoryIID)));
        InterfacePtr<ITextAnchor> at(
            static_cast<ITextAnchor*>(database()->Instantiate(anchor, kTextAnchorIID)));
        InterfacePtr<ITextModel> text(
            static_cast<ITextModel*>(database()->Instantiate(story->GetStoryUID(), kTextModelIID)));
        return text->FindFrame(at->GetTextIndex());
    };
    EXPECT_EQ(frameOf(placed), uid(113));
    EXPECT_EQ(frameOf(unplaced), kInvalidUID);
    // The answer is the page that holds the frame, not the anchor, although the anchor placed
    // above lies in this very frame.
    const UIDRef targetOfFrame = utility<IHyperlinkTargetUtils>()->GetTargetForFrame({database(), uid(113)});
    EXPECT_EQ(targetOfFrame.uid, uid(11));
}

TEST_F(ModelHyperlinks, SourcesAndAppearance) {
    // Link and source are followed both ways: the rectangle leads to its source, and the source
    // must lead back to hyperlink 400.
    const UID source = query<IHyperlinkSourceRef>(100)->GetSourceUID();
    ASSERT_NE(source, kInvalidUID);
    EXPECT_EQ(query<IHyperlinkSourceRef>(101)->GetSourceUID(), kInvalidUID);
    InterfacePtr<IHyperlinkSource> found(
        static_cast<IHyperlinkSource*>(database()->Instantiate(source, kHyperlinkSourceIID)));
    EXPECT_EQ(found->GetHyperlinkUID(), uid(400));
    // This source is a stretch of text and not an item, so it answers a story and an end; 5 is the
    // length of "Hello".
    InterfacePtr<IHyperlinkSource> text(static_cast<IHyperlinkSource*>(
        database()->Instantiate(query<IHyperlink>(401)->GetSourceUID(), kHyperlinkSourceIID)));
    EXPECT_EQ(text->GetStoryUID(), uid(300));
    EXPECT_EQ(text->GetTextEnd(), 5);
    auto link = query<IHyperlink>(400);
    EXPECT_FALSE(link->IsSourceMissing());
    EXPECT_FALSE(link->IsDestinationMissing());
    auto appearance = query<IHyperlinkAppearance>(400);
    EXPECT_TRUE(appearance->IsVisible());
    EXPECT_EQ(appearance->GetBorderWidth(), 2);
    EXPECT_EQ(appearance->GetHighlight(), kHighlightInvert);
    // The appearance gives the colour as the UID of an object of its own, which must be
    // instantiated before its value can be read.
    InterfacePtr<IColorData> color(
        static_cast<IColorData*>(database()->Instantiate(appearance->GetBorderColorUID(), kColorDataIID)));
    EXPECT_EQ(color->GetRGB(), 0xFF0000u);
    EXPECT_EQ(query<IHyperlinkAppearance>(401)->GetHighlight(), kHighlightInset);
}

TEST_F(ModelHyperlinks, TheColourUtilityGivesABorderColourAsThreeComponents) {
    auto colors = utility<IUIColorUtils>();
    ASSERT_TRUE(colors);
    // Components expected below are 0 or 1, so -1 shows any that was not written.
    double rgb[3] = {-1, -1, -1};
    // The same red that GetRGB packs into 0xFF0000 comes out here as 1, 0, 0: full strength is 1,
    // not 255.
    ASSERT_EQ(colors->GetComponents({database(), query<IHyperlinkAppearance>(400)->GetBorderColorUID()}, rgb, 3), 3);
    EXPECT_EQ(rgb[0], 1);
    EXPECT_EQ(rgb[1], 0);
    EXPECT_EQ(rgb[2], 0);
    EXPECT_EQ(colors->GetComponents({database(), uid(100)}, rgb, 3), 0) << "a rectangle is no colour";
}

TEST_F(ModelHyperlinks, PlacedImagesKnowTheirLinkedFile) {
    EXPECT_EQ(ToUTF8(utility<ILinkUtils>()->GetLinkedFile({database(), uid(114)})), "art/checker.png");
    // An item without a linked file answers empty text.
    EXPECT_EQ(ToUTF8(utility<ILinkUtils>()->GetLinkedFile({database(), uid(100)})), "");
    auto links = root<ILinkManager>();
    UID link;
    // The manager answers link objects and not files; the link found must point back to the image
    // it was asked for.
    ASSERT_EQ(links->QueryLinksByObject(uid(114), &link, 1), 1);
    InterfacePtr<ILink> found(static_cast<ILink*>(database()->Instantiate(link, kLinkIID)));
    EXPECT_EQ(found->GetObjectUID(), uid(114));
    EXPECT_TRUE(query<ITSUnknown>(114, kLinkObjectIID));
    // Code can tell a placed image by this interface alone, because a plain rectangle does not
    // have it.
    EXPECT_FALSE(query<ITSUnknown>(100, kLinkObjectIID));
}

using ModelButtons = BuiltDocumentTest;

TEST_F(ModelButtons, StatesSwitchWithoutNotification) {
    auto states = query<IStateList>(102);
    ASSERT_TRUE(states);
    EXPECT_TRUE(states->StateExists(kButtonDown));
    // Existing and enabled are separate: the down state is there but switched off, while state 3
    // does not exist at all.
    EXPECT_FALSE(states->IsStateEnabled(kButtonDown));
    EXPECT_TRUE(states->IsStateEnabled(kButtonOver));
    EXPECT_FALSE(states->StateExists(3));
    // The recorders and the size of the command log must be taken before the first switch, or
    // changes made by it would go unseen.
    harness::ChangeRecorder hierarchy(root<ISubject>().get(), kHierarchyIID);
    harness::ChangeRecorder stateChanges(root<ISubject>().get(), kStateListIID);
    const auto commands = harness::Recorder::CommandLog().size();
    const std::int32_t before = states->GetActiveState();
    EXPECT_EQ(before, kButtonUp);
    // A disabled state can still be made active; only one that does not exist is refused, and the
    // refusal keeps the current state.
    EXPECT_TRUE(states->SetActiveStateQuietly(kButtonDown));
    EXPECT_EQ(states->GetActiveState(), kButtonDown);
    EXPECT_FALSE(states->SetActiveStateQuietly(3));
    // Puts back the state read at the start, the way a caller that shows another state for a
    // moment would do, and this too must stay quiet.
    EXPECT_TRUE(states->SetActiveStateQuietly(before));
    EXPECT_EQ(states->GetActiveState(), kButtonUp);
    EXPECT_TRUE(hierarchy.changes().empty());
    EXPECT_TRUE(stateChanges.changes().empty());
    // The log has not grown, so the switches did not run as commands either.
    EXPECT_EQ(harness::Recorder::CommandLog().size(), commands);
    InterfacePtr<IButton> button(query<IButton>(102));
    EXPECT_EQ(ToUTF8(utility<IButtonNameUtils>()->GetButtonName(button.get())), "Next page");
}

TEST_F(ModelButtons, BehavioursPerEventInOrderWithADisabledAction) {
    auto behaviours = query<IBehaviorModel>(102);
    ASSERT_TRUE(behaviours);
    const auto classOf = [&](UID object) {
        InterfacePtr<IBoss> boss(static_cast<IBoss*>(database()->Instantiate(object, kBossIID)));
        return boss ? boss->GetClass().Get() : 0u;
    };
    const auto data = [&](UID action) {
        return InterfacePtr<IBehaviorData>(
            static_cast<IBehaviorData*>(database()->Instantiate(action, kBehaviorDataIID)));
    };
    // Disabled actions are counted as well: the second of these two is switched off, so a caller
    // must ask each action whether it is enabled.
    ASSERT_EQ(behaviours->GetActionCount(kMouseUpEvent), 2);
    const UID next = behaviours->GetNthAction(kMouseUpEvent, 0),
              url = behaviours->GetNthAction(kMouseUpEvent, 1);
    EXPECT_EQ(data(next)->GetKind(), ClassID(87555));
    EXPECT_EQ(data(url)->GetKind(), ClassID(87557));
    EXPECT_TRUE(data(next)->IsEnabled());
    EXPECT_FALSE(data(url)->IsEnabled());
    EXPECT_EQ(ToUTF8(data(url)->GetURL()), "example.org/help");
    // An event without actions answers zero, and an index past the last one kInvalidUID, so
    // neither needs a check beforehand.
    EXPECT_EQ(behaviours->GetActionCount(kMouseExitEvent), 0);
    EXPECT_EQ(behaviours->GetNthAction(kMouseUpEvent, 2), kInvalidUID);
    const UID goTo = behaviours->GetNthAction(kMouseDownEvent, 0);
    EXPECT_EQ(data(goTo)->GetKind(), ClassID(87580));
    // The kind an action reports and the class of its object are different numbers: here 87580
    // against 0x15622, which is 87586.
    EXPECT_EQ(classOf(goTo), 0x15622u);  // the behaviour plug-in's Go To Page action
    EXPECT_EQ(data(goTo)->GetPageUID(), uid(11));
    const UID showHide = behaviours->GetNthAction(kMouseEnterEvent, 0);
    ASSERT_EQ(data(showHide)->GetFieldCount(), 2);
    TSString name;
    // The expected state is 0, so the start value must differ for the check to prove that it was
    // written.
    std::int32_t state = -1;
    // Fields are counted from zero, so this is the second of the two.
    ASSERT_TRUE(data(showHide)->GetField(1, &name, &state));
    EXPECT_EQ(ToUTF8(name), "Logo");
    EXPECT_EQ(state, 0);
}

}  // namespace
}  // namespace model_testing
