// The manager over a movie whose frame records what it is given, as Vantry's
// frame would take it.
#include "PlugInClientTesting.h"
#include "VantryRegistration.h"
#include "vividoc_interactivity/VividocInteractivityManager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vividoc;
using KIV_NT_NMT::KIVStringAtom;
using vividoc_testing::newContainer;
using Bytes = std::vector<std::uint8_t>;

// The row procedures are plain functions without a context argument, so what they record lives at
// file scope and SetUp has to reset it for each test.
std::ostringstream calls;
std::vector<Bytes> blocks;
bool movieHasFrames = true;

// The two units differ in their last byte, which is enough to tell from blocks[0] which variant
// the manager asked for.
const Bytes kStopOnly{0x10, 0x00, 0x2E, 0x00, 0x00};
const Bytes kRuntime{0x10, 0x00, 0x2E, 0x00, 0x01};
const Bytes kEmbeddedData{'<', 'B', '/', '>'};

// A null c_str becomes an empty text, because a std::string must not be built from null. The text
// is copied out before held lets go of the atom.
std::string atomText(KIVAtom atom) {
    auto held = KIVStringAtom::adopt(atom);
    std::string text = held.c_str() ? held.c_str() : "";
    held.release();
    return text;
}

// Copies the bytes, so that what lands in blocks outlives the buffer.
Bytes bufferBytes(KIVSharedBuff buffer) {
    const KIV_NT_NMT::KIVSharedBufferRef held(buffer);
    const auto* first = static_cast<const std::uint8_t*>(held.data());
    return Bytes(first, first + held.size());
}

// Logs before it answers, so even a movie without frames leaves "frame 0;" in calls.
KIVContainer KIV_CALL getFrame(KIVContainer, KIVInt32 index) {
    calls << "frame " << index << ";";
    return movieHasFrames ? newContainer("VividocTestPart", "VividocTestPartInterface") : nullptr;
}

// The number logged is the index of the block just pushed. addBinaryData pushes to the same
// vector, so the numbers run across both kinds: abc 0, abc 1, data 2, abc 3.
void KIV_CALL addABC(KIVContainer, KIVSharedBuff code) {
    blocks.push_back(bufferBytes(code));
    calls << "abc " << blocks.size() - 1 << ";";
}

// A null object is how the main timeline shows up here; a hyperlink button's symbol comes with its
// object.
void KIV_CALL addSymbol(KIVContainer, KIVContainer object, KIVAtom name) {
    calls << "symbol " << (object ? "object " : "timeline ") << atomText(name) << ";";
}

void KIV_CALL addBinaryData(KIVContainer, KIVSharedBuff data, KIVAtom name) {
    blocks.push_back(bufferBytes(data));
    calls << "data " << blocks.size() - 1 << " " << atomText(name) << ";";
}

// Slots not listed stay null, and a slot must be below 32 to fit the table. The return type has to
// be void because ASSERT_TRUE returns without a value.
template <typename Rows>
void registerWith(std::initializer_list<std::pair<int, void*>> procedures) {
    void* table[32] = {};
    for (const auto& [slot, procedure] : procedures) table[slot] = procedure;
    ASSERT_TRUE(vividoc_testing::registerRows<Rows>(nullptr, table));
}

template <typename Procedure>
void* address(Procedure* procedure) {
    return reinterpret_cast<void*>(procedure);
}

// An entry for a page that is alone on its spread.
PageFrameMap::Entry page(PageFrameMap::ItemId id, PageFrameMap::ItemId spread) {
    return {id, PageFrameMap::Spread{spread, {id}}};
}

// Runs a manager against test procedures in place of the movie's interfaces. A test first changes
// setup, then calls make, feeds the manager its pages and items, and calls finish, after which
// calls and blocks hold what the frame was given. seen is filled only when the manager asks for
// embedded data, and it refers to items and frames through pointers, so tests read it while their
// manager is still in scope.
class InteractivityManagers : public vividoc_testing::PlugInClientTest {
protected:
    void SetUp() override {
        PlugInClientTest::SetUp();
        start();
        calls.str("");
        blocks.clear();
        movieHasFrames = true;
        registerWith<VantryAnimationRows>({{VantryAnimationRows::GetFrame, address(&getFrame)}});
        registerWith<VantryFrameRows>({{VantryFrameRows::AddABC, address(&addABC)},
                                       {VantryFrameRows::AddSymbol, address(&addSymbol)},
                                       {VantryFrameRows::AddBinaryData, address(&addBinaryData)}});
        // No object procedure is replaced, so this table holds nulls alone.
        registerWith<VantryObjectRows>({});
        setup.pages = {page(1, 101), page(2, 102), page(3, 103)};
        // Off by default: the movie then stays without interactivity unless a test adds a button
        // or a hyperlink.
        setup.book.enabled = 0;
        setup.classCode = [](ClassCodeVariant variant) {
            return variant == ClassCodeVariant::Runtime ? kRuntime : kStopOnly;
        };
        setup.embeddedData = [this](const InteractivityState& state) {
            seen = state;
            return kEmbeddedData;
        };
    }
    // Withdraws the interfaces SetUp registered before the client goes down, so that the next test
    // starts from its own registration.
    void TearDown() override {
        for (const char* name : {"VantryAnimationInterface", "VantryFrameInterface", "VantryObjectInterface"})
            vividoc_testing::withdraw(name);
        PlugInClientTest::TearDown();
    }

    GraphicsSmartPtr<VividocInteractivityManager> make() {
        return GraphicsSmartPtr<VividocInteractivityManager>(NewVividocInteractivityManager(setup));
    }
    // The wrapper holds a reference of its own, so the one from newContainer is given up at once
    // and the movie lives until the function returns.
    std::int32_t finish(VividocInteractivityManager& manager) {
        KIVContainer movieContainer = newContainer("VividocTestMovie", "VividocTestMovieInterface");
        const VantryAnimationRef movie(movieContainer);
        vividoc_testing::releaseContainer(movieContainer);
        return manager.Finish(movie);
    }

    InteractivityManagerSetup setup;
    InteractivityState seen;
};

TEST_F(InteractivityManagers, ThreePagesWithoutInteractivityGetTheStopOnlyClassAndThreeFrameClasses) {
    const auto manager = make();
    KIVStringAtom name;
    // A new manager already stands on frame 1, so the two NextFrame calls below lead to frame 3.
    manager->GetFrameClassName(name);
    EXPECT_STREQ(name.c_str(), "com.brivane.vividoc.BVSWF_Frame_1");
    manager->NextFrame();
    manager->NextFrame();
    manager->GetFrameClassName(name);
    EXPECT_STREQ(name.c_str(), "com.brivane.vividoc.BVSWF_Frame_3");

    EXPECT_EQ(finish(*manager), 0);
    // No "data" entry: without interactivity the embedded document is left out.
    EXPECT_EQ(calls.str(), "frame 0;abc 0;symbol timeline com.brivane.vividoc.BVSWFFile;abc 1;");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0], kStopOnly);
    EXPECT_GT(blocks[1].size(), 16u);
}

TEST_F(InteractivityManagers, ButtonsKeepTheirOwnNamesMadeASCIIAndTheOthersAreNumberedAmongAll) {
    setup.buttonName = [](const UIDRef& button) -> std::optional<std::u16string> {
        if (button.uid.Get() == 5) return u"\u00C41";
        return std::nullopt;
    };
    const auto manager = make();
    // The named button uses up number 2, so the next unnamed one is fButton_3.
    const char* kExpected[] = {"fButton_1", "_1", "fButton_3"};
    const std::uint32_t kButtons[] = {1, 5, 2};
    for (std::size_t i = 0; i < 3; ++i) {
        KIVStringAtom name;
        manager->AddButton(UIDRef{nullptr, UID(kButtons[i])}, name);
        EXPECT_STREQ(name.c_str(), kExpected[i]);
    }
    EXPECT_EQ(finish(*manager), 0);
    // seen is set during Finish, so it can be read only from here on.
    ASSERT_EQ(seen.items->size(), 3u);
    const auto* second = dynamic_cast<const ButtonActiveItem*>((*seen.items)[1].get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Button().uid.Get(), 5u);
    EXPECT_STREQ(second->Name().c_str(), "_1");
}

// The runtime finds an item by its instance name, so no two items share one:
// a generated name skips the names the document's buttons carry, and a
// button whose name, made ASCII, an earlier one has got gets a suffix.
TEST_F(InteractivityManagers, NoTwoButtonsOrHyperlinksShareAnInstanceName) {
    // In the first case the second button passes over the reserved fButton_2 and gets fButton_3,
    // the third keeps its own name and the fourth gets fButton_4. In the third case U+00C41 and
    // U+00D61 both turn into "_1"; the later one cannot take "_1_2", which another button of the
    // document carries, so it ends as "_1_3". With fHyperlink_1 and fHyperlink_3 taken by buttons,
    // three hyperlinks get 2, 4 and 5.
    const struct {
        const char* what;
        std::vector<std::u16string> documentNames;
        std::vector<std::optional<std::u16string>> buttons;  // each button's own name, if any
        int hyperlinks;
        std::vector<std::string> expected;  // the buttons', then the hyperlinks' names
    } cases[] = {
        {"a button named like the second generated name",
         {u"fButton_2"},
         {std::nullopt, std::nullopt, u"fButton_2", std::nullopt},
         0,
         {"fButton_1", "fButton_3", "fButton_2", "fButton_4"}},
        {"a button named like a later generated name",
         {u"fButton_3"},
         {std::nullopt, std::nullopt, std::nullopt, u"fButton_3"},
         0,
         {"fButton_1", "fButton_2", "fButton_4", "fButton_3"}},
        {"two names alike once made ASCII",
         {u"\u00C41", u"\u00D61", u"_1_2"},
         {u"\u00C41", u"\u00D61", u"_1_2"},
         0,
         {"_1", "_1_3", "_1_2"}},
        {"one name given twice", {u"Go", u"Go"}, {u"Go", u"Go"}, 0, {"Go", "Go_2"}},
        {"buttons named like generated hyperlink names",
         {u"fHyperlink_1", u"fHyperlink_3"},
         {u"fHyperlink_1", u"fHyperlink_3"},
         3,
         {"fHyperlink_1", "fHyperlink_3", "fHyperlink_2", "fHyperlink_4", "fHyperlink_5"}},
        {"no document names: the numbering stands",
         {},
         {std::nullopt, std::nullopt},
         2,
         {"fButton_1", "fButton_2", "fHyperlink_1", "fHyperlink_2"}},
    };
    for (const auto& c : cases) {
        setup.documentButtonNames = c.documentNames;
        const auto names = c.buttons;
        // The buttons below have UIDs from 1, so UID 1 reads names[0]. The list is captured by
        // value, which keeps the callback independent of the loop variable.
        setup.buttonName = [names](const UIDRef& button) { return names[button.uid.Get() - 1]; };
        // A fresh manager for each case, so no names or numbers carry over from the one before.
        const auto manager = make();
        std::vector<std::string> given;
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            KIVStringAtom name;
            manager->AddButton(UIDRef{nullptr, UID(std::uint32_t(i + 1))}, name);
            given.push_back(name.c_str());
        }
        for (int i = 0; i < c.hyperlinks; ++i) {
            KIVStringAtom name;
            manager->AddHyperlink(TSString(L"https://example.org/"), name);
            given.push_back(name.c_str());
        }
        EXPECT_EQ(given, c.expected) << c.what;
    }
}

TEST_F(InteractivityManagers, HyperlinksToPagesOutsideTheExportAreIgnoredAndSpreadPagesShareAFrame) {
    // The first entry is a spread listed as itself, its item equal to its spread number, and it
    // gives pages 1 and 2 the one frame 1. Page 3 follows as frame 2.
    setup.pages = {{100, PageFrameMap::Spread{100, {1, 2}}}, page(3, 103)};
    setup.oneFramePerSpread = true;
    const auto manager = make();
    // Moves to frame 2 first, so an item's own frame differs from the target frame 1 of the page
    // links.
    manager->NextFrame();
    KIVStringAtom first, missing, url, last;
    manager->AddHyperlink(UID(2), first);
    manager->AddHyperlink(UID(99), missing);
    manager->AddHyperlink(TSString(L"https://example.org/"), url);
    manager->AddHyperlink(UID(1), last);
    EXPECT_STREQ(first.c_str(), "fHyperlink_1");
    // An ignored hyperlink leaves its name unset and uses no number: the URL after it is
    // fHyperlink_2, and only three items reach the state.
    EXPECT_EQ(missing.atom(), nullptr);
    EXPECT_STREQ(url.c_str(), "fHyperlink_2");
    EXPECT_STREQ(last.c_str(), "fHyperlink_3");

    EXPECT_EQ(finish(*manager), 0);
    ASSERT_EQ(seen.items->size(), 3u);
    const struct {
        HyperlinkKind kind;
        // A URL has no frame to go to and reports 0; pages 2 and 1 both lead to the shared frame
        // 1.
        std::uint32_t target;
    } kItems[] = {{HyperlinkKind::Page, 1}, {HyperlinkKind::URL, 0}, {HyperlinkKind::Page, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto* item = dynamic_cast<const HyperlinkActiveItem*>((*seen.items)[i].get());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Kind(), kItems[i].kind);
        EXPECT_EQ(item->TargetFrame(), kItems[i].target);
        EXPECT_EQ(item->Frame(), 2u);
    }
    EXPECT_EQ(seen.frameCount, 2u);
    EXPECT_EQ(seen.frames->FrameOfPage(3), 2u);
}

TEST_F(InteractivityManagers, AnInteractiveMovieGetsTheRuntimeItsDataAndTheHyperlinkButtonClasses) {
    // No button or hyperlink is added as an item, so this switch alone brings in the runtime and
    // the embedded data.
    setup.book.enabled = 1;
    const auto manager = make();
    const VantryObjectRef placed(newContainer("VividocTestPart", "VividocTestPartInterface"));
    vividoc_testing::releaseContainer(placed.get());
    // Highlight 0 gets no class. The others are counted by kind in placing order: Invert 1, Inset
    // 1, Invert 2.
    for (const std::uint32_t highlight : {1u, 0u, 2u, 1u}) manager->AddHyperlinkButton(placed, highlight);
    // Without an object there is nothing to bind a class to, so no InvertHyperlinkButton_3 appears
    // in the log.
    manager->AddHyperlinkButton(VantryObjectRef(), 1);

    EXPECT_EQ(finish(*manager), 0);
    EXPECT_EQ(calls.str(),
              "frame 0;abc 0;symbol timeline com.brivane.vividoc.BVSWFFile;abc 1;"
              "data 2 com.brivane.vividoc.BVSWFEmbeddedData;"
              "symbol object com.brivane.vividoc.InvertHyperlinkButton_1;"
              "symbol object com.brivane.vividoc.InsetHyperlinkButton_1;"
              "symbol object com.brivane.vividoc.InvertHyperlinkButton_2;abc 3;");
    EXPECT_EQ(blocks[0], kRuntime);
    EXPECT_EQ(blocks[2], kEmbeddedData);
}

TEST_F(InteractivityManagers, AMissingBlockOrFrameGivesTheExportErrorAndAddsNothing) {
    const struct {
        const char* what;
        bool frames;
        bool classCode;
        bool embeddedData;
    } kCases[] = {
        {"no frame 0", false, true, true},
        {"no class code", true, false, true},
        {"no embedded data", true, true, false},
    };
    // Needed for the third case: a movie without interactivity would not ask for embedded data.
    setup.book.enabled = 1;
    // Each case replaces a callback in setup, so the untouched copy is put back before the next
    // one.
    const InteractivityManagerSetup complete = setup;
    for (const auto& entry : kCases) {
        calls.str("");
        movieHasFrames = entry.frames;
        setup = complete;
        // An empty result stands for a block that could not be had.
        if (!entry.classCode) setup.classCode = [](ClassCodeVariant) { return Bytes(); };
        if (!entry.embeddedData) setup.embeddedData = [](const InteractivityState&) { return Bytes(); };
        const auto manager = make();
        EXPECT_EQ(finish(*manager), kVividocExportError) << entry.what;
        // Frame 0 is fetched, but nothing is added to it: a missing block has to be noticed before
        // the first AddABC, or the movie would keep half a frame.
        EXPECT_EQ(calls.str(), "frame 0;") << entry.what;
    }
}

TEST_F(InteractivityManagers, KeepTheMatrixOfTheCurrentPage) {
    const auto manager = make();
    TSMatrix matrix;
    manager->GetMatrix(matrix);
    // Until SetMatrix is called the manager answers the default matrix.
    EXPECT_EQ(matrix, TSMatrix());
    manager->SetMatrix(TSMatrix{2, 0, 0, 2, 10, 20});
    manager->GetMatrix(matrix);
    // The extra parentheses keep the macro from splitting its argument at the commas between the
    // braces.
    EXPECT_EQ(matrix, (TSMatrix{2, 0, 0, 2, 10, 20}));
}

}  // namespace
