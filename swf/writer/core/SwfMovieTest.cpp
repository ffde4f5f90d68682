/*
 * Builds small movies through SwfAnimation, writes them to memory and checks header fields, tag
 * order, character ids, field limits and reference counts. Tests look at bytes at fixed offsets or
 * walk the written tags with fileTagCodes, while some inspect the tag list before it is written.
 * The fixed offsets 16 and 22 rely on the default frame rectangle, which takes two bytes and so
 * makes the header 14 bytes long. Two tests save movies to a temporary folder and run a separate
 * checker over them, and checkedTimeline turns its text output into per-frame data.
 */
#include "SwfRecordHeaders.h"
#include "SwfTesting.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"
#include "support/ThrownCode.h"
#include "swf/CountedBlock.h"
#include "swf/FrameLabelTag.h"
#include "swf/NewSwfTag.h"
#include "swf/OStreamBuffer.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfException.h"
#include "swf/SwfMovieClip.h"
#include "swf/SwfObject.h"
#include "swf/SwfScript.h"
#include "swf/SymbolClassTag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

namespace swf {
namespace {

using testing::Bytes;
using testing::hexBytes;
using testing::TestShape;
using testing_support::thrownCode;

std::vector<uint16_t> tagCodes(const std::vector<SwfTag*>& tags) {
    std::vector<uint16_t> codes;
    for (const SwfTag* tag : tags) codes.push_back(tag->code);
    return codes;
}

// The codes of a plain movie's tags, walked from its header.
std::vector<uint16_t> fileTagCodes(const Bytes& movie) {
    std::vector<uint16_t> codes;
    // The header is 8 bytes, a bit-packed rectangle and 4 bytes of rate and frame count. The top
    // five bits of byte 8 give the width of the rectangle's four values, and adding 7 rounds up to
    // whole bytes. For the default movie 0x10 >> 3 is 2, so the rectangle takes (5 + 8 + 7) / 8 =
    // 2 bytes and the tags start at 14.
    size_t offset = 8 + (5 + 4 * (movie[8] >> 3) + 7) / 8 + 4;
    while (offset + 2 <= movie.size()) {
        const auto header = ReadFields<ShortTagHeader>(&movie[offset]);
        // A tag header packs the code in the upper ten bits and the length in the lower six:
        // 0x1144 is code 69 with length 4. A length of 0x3F means that the real one follows in 32
        // bits.
        uint32_t length = header.codeAndLength & 0x3F;
        offset += 2;
        if (length == 0x3F) {
            // The long header includes the two bytes already stepped over, so it is read from the
            // tag's start; the offset then skips just the four length bytes.
            length = ReadFields<LongTagHeader>(&movie[offset - 2]).length;
            offset += 4;
        }
        codes.push_back(header.codeAndLength >> 6);
        offset += length;
    }
    return codes;
}

// The 27 bytes are a 14-byte header, FileAttributes (6), SetBackgroundColor (5) and End (2). Other
// tests take their offsets from this layout.
TEST(SwfMovie, DefaultMovieIsTwentySevenBytes) {
    SwfAnimation movie;
    EXPECT_EQ(testing::writtenMovie(movie),
              hexBytes("46 57 53 08 1B 00 00 00 10 00 00 01 00 00 44 11 00 00 00 00 43 02 FF FF FF 00 00"));
}

TEST(SwfMovie, SettingsReachTheHeaderAndFileAttributes) {
    struct Case {
        const char* name;
        bool network;
        bool as3;
        int32_t version;
        uint8_t flags;
    };
    // The ActionScript 3 flag 0x08 appears from version 9 on. At version 8 the setting is dropped
    // without an error, so the expected flags are zero.
    const Case cases[] = {{"network", true, false, 8, 0x01},
                          {"ActionScript 3 at 9", false, true, 9, 0x08},
                          {"ActionScript 3 at 10 with network", true, true, 10, 0x09},
                          {"ActionScript 3 at 8", false, true, 8, 0x00}};
    for (const auto& c : cases) {
        SwfAnimation movie;
        movie.networkAccess = c.network;
        movie.as3Enabled = c.as3;
        movie.swfVersion = c.version;
        const Bytes bytes = testing::writtenMovie(movie);
        EXPECT_EQ(bytes[3], c.version) << c.name;
        // Byte 16 is the first one of the FileAttributes body, after the 14-byte header and a
        // two-byte tag header.
        EXPECT_EQ(bytes[16], c.flags) << c.name;
    }
}

TEST(SwfMovie, FrameRateIsEightDotEightFixedPoint) {
    // The rate is multiplied by 256 and stored low byte first: 12.5 gives 3200, or 0x0C80, hence
    // 80 0C. A rate outside the range wraps to its low 16 bits: 300 gives 0x12C00, of which 0x2C00
    // stays.
    const std::pair<float, Bytes> cases[] = {{12.5f, hexBytes("80 0C")},  {24.0f, hexBytes("00 18")},
                                             {0.0f, hexBytes("00 00")},   {-1.0f, hexBytes("00 FF")},
                                             {300.0f, hexBytes("00 2C")}, {1.0f / 256, hexBytes("01 00")}};
    for (const auto& [rate, bytes] : cases) {
        SwfAnimation movie;
        movie.frameRate = rate;
        const Bytes written = testing::writtenMovie(movie);
        EXPECT_EQ(Bytes(written.begin() + 10, written.begin() + 12), bytes) << rate;
    }
}

TEST(SwfMovie, FrameRectangleTakesTheWidthOfTheLargerSide) {
    SwfAnimation movie;
    movie.frameWidth = 550 * 20;
    movie.frameHeight = 400 * 20;
    movie.NewFrame(true);
    const Bytes bytes = testing::writtenMovie(movie);
    // The larger side, 11000 twips, needs 14 bits plus one for the sign. Four 15-bit values and
    // the five-bit width make 65 bits, or 9 bytes, which is why the timing fields below start at 8
    // + 9 = 17.
    EXPECT_EQ(bytes[8] >> 3, 15);
    // 21 header bytes, then FileAttributes, SetBackgroundColor, ShowFrame and End.
    EXPECT_EQ(bytes.size(), 21u + 6 + 5 + 2 + 2);
    EXPECT_EQ(ReadFields<SwfFileStart>(bytes.data()).fileLength, bytes.size());
    EXPECT_EQ(ReadFields<SwfFrameTiming>(&bytes[17]).frameCount, 1);
}

TEST(SwfMovie, SizesTheirFieldsCannotHoldEndTheWriteBeforeAnyByte) {
    struct Case {
        const char* name;
        void (*build)(SwfAnimation&);
    };
    // Each case goes just past a limit. 2^30 needs 31 bits and a sign, but a five-bit width can
    // state at most 31 in all; 65536 frames overflow a 16-bit count; and 13108 integers of five
    // bytes each make 65540 bytes in one push, above 65535.
    const Case cases[] = {
        {"frame width of 2^30 twips", [](SwfAnimation& m) { m.frameWidth = 1 << 30; }},
        {"negative frame height of -2^30 twips", [](SwfAnimation& m) { m.frameHeight = -(1 << 30); }},
        {"65536 frames",
         [](SwfAnimation& m) {
             for (int i = 0; i < 65536; ++i) m.NewFrame(false);
         }},
        {"push over 65535 bytes",
         [](SwfAnimation& m) {
             auto& script = m.NewFrame(true)->GetScript();
             for (int i = 0; i < 13108; ++i) script.PushInteger(i);
         }},
    };
    for (const auto& c : cases) {
        SwfAnimation movie;
        c.build(movie);
        OStreamBuffer sink;
        EXPECT_EQ(thrownCode<SwfException>([&] { movie.WriteSwf(sink, 8); }), SwfErrorCode::LimitExceeded)
            << c.name;
        // An empty sink shows that the limits are checked before output begins, so a refused movie
        // leaves no partial file behind.
        EXPECT_TRUE(sink.Bytes().empty()) << c.name;
    }
    // The largest accepted values must still be written: 2^30 - 1 fits in 30 bits plus a sign,
    // giving the maximum width of 31, and 65535 is the last frame count that fits 16 bits.
    SwfAnimation largest;
    largest.frameWidth = (1 << 30) - 1;
    for (int i = 0; i < 65535; ++i) largest.NewFrame(false);
    const Bytes bytes = testing::writtenMovie(largest);
    EXPECT_EQ(bytes[8] >> 3, 31);
}

TEST(SwfMovie, BackgroundColourRoundsAndClamps) {
    struct Case {
        float red, green, blue;
        Bytes rgb;
    };
    // A channel is scaled by 255, rounded and clamped. 0.5 gives 127.5 and rounds up to 0x80,
    // 0.0019 gives 0.48 and falls to 0, and 0.002 gives 0.51 and becomes 1. 1.002 would round to
    // 256, so it also depends on the clamp.
    const Case cases[] = {{1.0f, 0.5f, 0.0f, hexBytes("FF 80 00")},
                          {2.0f, -1.0f, 1.002f, hexBytes("FF 00 FF")},
                          {0.1f, 0.0019f, 0.002f, hexBytes("1A 00 01")}};
    for (const auto& c : cases) {
        SwfAnimation movie;
        movie.SetBackgroundColor(c.red, c.green, c.blue);
        const Bytes bytes = testing::writtenMovie(movie);
        // The colour starts at byte 22: 14 header bytes, 6 of FileAttributes and the two-byte
        // header of its own tag.
        EXPECT_EQ(Bytes(bytes.begin() + 22, bytes.begin() + 25), c.rgb) << c.red << " " << c.green;
    }
}

TEST(SwfMovie, CharacterIdsStartAtOneAndNeverWrap) {
    SwfAnimation movie;
    EXPECT_EQ(movie.NewCharacter<TestShape>()->characterId, 1);
    // Binary data draws its id from the same counter as shapes, so it gets 2 here.
    EXPECT_EQ(movie.NewFrame(true)->AddBinaryData(nullptr, 0, "B"), 2);

    // Jumping ahead avoids making 65534 characters. 65535 is the last id a 16-bit field can hold;
    // the next request must throw, because wrapping round would reuse the ids of existing
    // characters.
    movie.nextCharacterId = 65535;
    EXPECT_EQ(movie.NewCharacter<TestShape>()->characterId, 65535);
    const size_t characters = movie.characters().size();
    EXPECT_EQ(thrownCode<SwfException>([&] { movie.NewCharacter<TestShape>(); }),
              SwfErrorCode::LimitExceeded);
    // The refused character must not stay in the movie's list, where it would have no valid id.
    EXPECT_EQ(movie.characters().size(), characters);

    SwfFrame* frame = movie.NewFrame(true);
    EXPECT_EQ(thrownCode<SwfException>([&] { frame->AddBinaryData(nullptr, 0, "C"); }),
              SwfErrorCode::LimitExceeded);
    EXPECT_EQ(thrownCode<SwfException>([&] { frame->NewCharacter<TestShape>(); }),
              SwfErrorCode::LimitExceeded);
    EXPECT_TRUE(frame->definitions().empty());
    EXPECT_TRUE(frame->tags().empty() || frame->tags().size() == 1);  // at most the empty SymbolClass
    // The movie must still be writable after the refusals, so this write passes simply by not
    // throwing.
    OStreamBuffer sink;
    movie.WriteSwf(sink, 8);
}

TEST(SwfMovie, FrameCharactersAreGatheredBeforeTheFrameTags) {
    SwfAnimation movie;
    SwfFrame* first = movie.NewFrame(true);
    TestShape* own = first->NewCharacter<TestShape>();
    own->BeginDefinition();
    own->EndDefinition();
    auto label = NewSwfTagAs<FrameLabelTag>(SwfTagCode::FrameLabel);
    label->label = "start";
    first->AppendTag(std::move(label));
    first->GetScript().AddStop();
    SwfFrame* second = movie.NewFrame(true);
    second->AddSymbol(0, "Main");

    // Reading the codes: the first frame's shape (2), its label (43), its actions (12) and
    // ShowFrame (1), then the second frame's SymbolClass (76) and ShowFrame. The shape comes first
    // because definitions must precede the tags that may use them. The repeated call shows that
    // gathering neither uses up nor duplicates tags.
    EXPECT_EQ(tagCodes(movie.GatherTags()), (std::vector<uint16_t>{2, 43, 12, 1, 76, 1}));
    EXPECT_EQ(tagCodes(movie.GatherTags()), (std::vector<uint16_t>{2, 43, 12, 1, 76, 1}));
    EXPECT_EQ(movie.GetFrames(), (std::vector<SwfFrame*>{first, second}));
    // Frame numbers count from zero, so the second frame is number 1.
    EXPECT_EQ(second->number(), 1);
}

TEST(SwfMovie, FileOrdersScriptsThenMovieDefinitionsThenSymbolsThenTheRest) {
    SwfAnimation movie;
    TestShape* movieShape = movie.NewCharacter<TestShape>();
    movieShape->BeginDefinition();
    movieShape->EndDefinition();
    SwfFrame* frame = movie.NewFrame(true);
    TestShape* frameShape = frame->NewCharacter<TestShape>();
    frameShape->BeginDefinition();
    frameShape->EndDefinition();
    frame->GetScript().AddStop();
    const uint8_t data[] = {1, 2, 3};
    // The data is added after the script, yet its tag (87) is expected before DoAction (12): the
    // written order follows the kind of tag and not the order of the calls.
    frame->AddBinaryData(data, 3, "Data");
    // FileAttributes, background, binary data, DoAction, movie shape, SymbolClass, frame shape, ShowFrame, End.
    EXPECT_EQ(fileTagCodes(testing::writtenMovie(movie)),
              (std::vector<uint16_t>{69, 9, 87, 12, 2, 76, 2, 1, 0}));
}

// Where the checker finds a movie's tags: for each tag code, the frame (counting ShowFrames from 0)
// of each tag of that code; and for each frame, whether its display list shows `name`. The
// DoActions' decoded actions follow in file order, one text per DoAction.
struct CheckedTimeline {
    std::map<int, std::vector<int>> framesOfCode;
    std::vector<bool> framesShowing;
    std::vector<std::string> actionsOfDoActions;
};

CheckedTimeline checkedTimeline(const std::string& output, const std::string& name) {
    CheckedTimeline timeline;
    // Both patterns demand exactly two leading spaces, so lines indented deeper, which describe
    // nested content, don't match. The frame pattern must also end in "movie", which keeps the
    // frames of other timelines out of the count.
    const std::regex movieTag(R"(^  \d+ (\d+) \w+)"), frameLine(R"(^  frame \d+ movie$)");
    std::istringstream lines(output);
    int frame = 0;
    bool actionsOpen = false;
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, movieTag)) {
            const int code = std::stoi(match[1]);
            timeline.framesOfCode[code].push_back(frame);
            // ShowFrame belongs to the frame it ends, so the counter moves on after its own entry
            // is stored.
            if (code == 1) ++frame;
        } else if (std::regex_search(line, frameLine)) {
            timeline.framesShowing.push_back(false);
        } else if (line.rfind("    depth ", 0) == 0 && !timeline.framesShowing.empty()) {
            // The spaces round the name make it match as a whole word: "screen" is not found in
            // "screen2". Depth lines seen before the first frame line have no entry to mark and
            // are skipped.
            if (line.find(" name " + name + " ") != std::string::npos) timeline.framesShowing.back() = true;
        } else if (line.rfind("    action ", 0) == 0) {
            // A DoAction's text is open from its first action line to the one with action 0, which
            // ends the list. The next action line after that starts a new text.
            if (!actionsOpen) timeline.actionsOfDoActions.emplace_back();
            // The prefix "    action " is 11 characters long, so what remains is the action
            // itself.
            timeline.actionsOfDoActions.back() += line.substr(11);
            actionsOpen = line.find(R"({"action":0})") == std::string::npos;
        }
    }
    return timeline;
}

// A frame's actions run when that frame is shown, as the script that plays into a clip placed in
// the same frame needs; bytecode and binary data of any frame still open the file.
TEST(SwfMovie, EachFramesActionsRunInThatFrame) {
    testing_support::TempDir folder(L"swfframeactions");
    SwfAnimation movie;
    SwfObject* screen = testing::closedClip(movie)->NewObject();
    screen->depth = 1;
    screen->SetName("screen");

    movie.NewFrame(true)->GetScript().PushInteger(10);
    SwfFrame* second = movie.NewFrame(true);
    // The clip is placed in the same frame whose script looks it up by name, which is the case
    // that goes wrong if actions are moved to an earlier frame.
    second->ShowObject(*screen, 0, false);
    SwfScript& play = second->GetScript();
    play.AddConstant("screen");
    play.PushConstant(0);
    play.AddGetVariable();
    play.AddPop();
    SwfFrame* third = movie.NewFrame(true);
    third->GetScript().PushInteger(30);
    const Bytes abc(20, 0x42);
    third->AddABC(NewHeapCountedBlock(abc.data(), 20), nullptr, 0);
    const uint8_t data[] = {1, 2, 3};
    third->AddBinaryData(data, 3, "Data");

    const auto path = folder / L"actions.swf";
    testing::writeFile(path, testing::writtenMovie(movie));
    const auto checked = testing_support::checkSwfMovies({{path, "FWS", 8}}, "--display-list");
    ASSERT_EQ(checked.exitCode, 0) << checked.output;
    const CheckedTimeline timeline = checkedTimeline(checked.output, "screen");

    // Here at() throws if the checker listed no tag of that code, so a missing tag fails the test
    // rather than comparing with an empty list.
    EXPECT_EQ(timeline.framesOfCode.at(1), (std::vector<int>{0, 1, 2})) << checked.output;
    EXPECT_EQ(timeline.framesOfCode.at(12), (std::vector<int>{0, 1, 2})) << checked.output;
    // The bytecode (82) and binary data (87) were added to the third frame but are expected in
    // frame 0, while the DoActions (12) keep their own frames.
    EXPECT_EQ(timeline.framesOfCode.at(82), (std::vector<int>{0})) << checked.output;
    EXPECT_EQ(timeline.framesOfCode.at(87), (std::vector<int>{0})) << checked.output;
    // An object stays on the display list until removed, so the clip shown in the second frame is
    // still there in the third.
    EXPECT_EQ(timeline.framesShowing, (std::vector<bool>{false, true, true})) << checked.output;
    // This has to be an ASSERT, because the checks below index the three texts.
    ASSERT_EQ(timeline.actionsOfDoActions.size(), 3u) << checked.output;
    EXPECT_NE(timeline.actionsOfDoActions[0].find("10"), std::string::npos) << checked.output;
    EXPECT_NE(timeline.actionsOfDoActions[1].find(R"("pool":["screen"])"), std::string::npos)
        << checked.output;
    EXPECT_NE(timeline.actionsOfDoActions[2].find("30"), std::string::npos) << checked.output;
}

TEST(SwfMovie, WritingTwiceGivesTheSameBytes) {
    SwfAnimation movie;
    TestShape* shape = movie.NewCharacter<TestShape>();
    shape->BeginDefinition();
    shape->EndDefinition();
    SwfFrame* frame = movie.NewFrame(true);
    frame->GetScript().PushInteger(3);
    SwfFrame* second = movie.NewFrame(true);
    const Bytes abc(40, 0x10);
    second->AddABC(NewHeapCountedBlock(abc.data(), 40), nullptr, 0);
    const Bytes first = testing::writtenMovie(movie);
    // A write must leave the model as it found it. If gathered definitions or bytecode were added
    // to the movie itself, the second output would be longer.
    EXPECT_EQ(testing::writtenMovie(movie), first);
    EXPECT_EQ(testing::finishedMovie(movie, true), testing::finishedMovie(movie, true));
    const std::vector<uint16_t> codes = fileTagCodes(first);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 2), 1);
}

TEST(SwfMovie, OnlyClosedMovieCharactersAreWritten) {
    SwfAnimation movie;
    movie.NewCharacter<TestShape>();  // never opened
    TestShape* open = movie.NewCharacter<TestShape>();
    open->BeginDefinition();
    // An open or never opened character of the movie is left out silently, so just FileAttributes,
    // the background and End remain. An open character of a frame, in contrast, ends the write
    // with an error.
    EXPECT_EQ(fileTagCodes(testing::writtenMovie(movie)), (std::vector<uint16_t>{69, 9, 0}));
    open->EndDefinition();
    EXPECT_EQ(fileTagCodes(testing::writtenMovie(movie)), (std::vector<uint16_t>{69, 9, 2, 0}));
    open->EndDefinition();  // closed once: no second tag
    EXPECT_EQ(open->definitionTags.size(), 1u);
}

TEST(SwfMovie, OpenFrameCharacterEndsTheWriteBeforeAnyByte) {
    SwfAnimation movie;
    SwfFrame* frame = movie.NewFrame(true);
    frame->NewCharacter<TestShape>()->BeginDefinition();
    OStreamBuffer sink;
    // The exception is caught by hand because its source is checked as well as its code, and the
    // source must be the frame that owns the open definition, not the definition.
    try {
        movie.WriteSwf(sink, 8);
        ADD_FAILURE() << "written";
    } catch (const SwfException& error) {
        EXPECT_EQ(error.code(), SwfErrorCode::DefinitionStillOpen);
        EXPECT_EQ(error.source(), frame);
    }
    EXPECT_TRUE(sink.Bytes().empty());
}

TEST(SwfMovie, ClipFramesMakeNoCharacters) {
    SwfAnimation movie;
    // This sequence stands alone and is not the movie's main timeline. Its frames answer null to a
    // request for a character, and the id counter must not move, or ids would be lost.
    SwfFrameSequence clipTimeline(&movie);
    SwfFrame* frame = clipTimeline.NewFrame(false);
    EXPECT_EQ(frame->NewCharacter<TestShape>(), nullptr);
    EXPECT_EQ(movie.nextCharacterId, 1u);
    EXPECT_EQ(frame->NewShape(), nullptr);
}

TEST(SwfMovie, SymbolsShareOneTagAndPrecedeTheirBinaryData) {
    SwfAnimation movie;
    SwfFrame* frame = movie.NewFrame(true);
    const uint8_t data[] = {7};
    const uint16_t id = frame->AddBinaryData(data, 1, "Blob");
    frame->AddSymbol(0, "Main");
    // Adding data with a symbol name makes two tags, SymbolClass and then the data. The later
    // AddSymbol adds an entry to that same SymbolClass, so the count stays at two.
    ASSERT_EQ(frame->tags().size(), 2u);
    EXPECT_EQ(frame->tags()[0]->code, 76);
    EXPECT_EQ(frame->tags()[1]->code, 87);
    EXPECT_EQ(frame->tags()[1]->characterId, id);
    const auto& symbols = static_cast<const SymbolClassTag&>(*frame->tags()[0]);
    ASSERT_EQ(symbols.entries.size(), 2u);
    EXPECT_EQ(symbols.entries[0].name.view(), "Blob");
    EXPECT_EQ(symbols.entries[1].name.view(), "Main");
}

// A block that counts its references, to see who holds one.
class CountingBlock : public CountedBlock {
public:
    void AddRef() override { ++references; }
    void Release() override { --references; }
    const uint8_t* Data() const override { return bytes; }
    uint32_t Size() const override { return 4; }
    // The count starts at one for the creator's own reference. Release just counts and never
    // deletes, so the block can live on the stack and be examined after the movie is gone.
    int references = 1;
    uint8_t bytes[4] = {1, 2, 3, 4};
};

TEST(SwfMovie, FrameKeepsItsOwnReferenceToABCBlocksAndDropsThemForAScript) {
    CountingBlock block;
    {
        // The inner scope destroys the movie before the last check, which would see a negative
        // count if a reference were released twice.
        SwfAnimation movie;
        SwfFrame* frame = movie.NewFrame(true);
        frame->AddABC(CountedBlockRef(&block), block.bytes, 4);
        EXPECT_EQ(block.references, 2);
        block.Release();  // the caller drops its own at once
        // Each write gathers a new DoABC2 tag holding a reference, and the tag from the write
        // before must give its own back. Otherwise the count would be 3 after two writes.
        EXPECT_EQ(testing::writtenMovie(movie), testing::writtenMovie(movie));
        EXPECT_EQ(block.references, 2);  // the frame's and the latest DoABC2 tag's
        // Asking for the script is enough to drop the frame's bytecode blocks, even though no
        // action is added.
        frame->GetScript();
        EXPECT_TRUE(frame->abcBlocks().empty());
        EXPECT_EQ(block.references, 1);  // only the gathered tag, until the frame goes
        const std::vector<uint16_t> codes = fileTagCodes(testing::writtenMovie(movie));
        EXPECT_EQ(std::count(codes.begin(), codes.end(), 82), 0);
        // The write above gathered the frame again without bytecode, which released the last tag
        // that held the block.
        EXPECT_EQ(block.references, 0);
    }
    EXPECT_EQ(block.references, 0);
}

// Movies whose frames carry every tag this library fills, through the strict checker.
TEST(SwfMovie, MoviesWithActionsBytecodeSymbolsAndDataPassTheChecker) {
    testing_support::TempDir folder(L"swfcheck");
    SwfAnimation movie;
    movie.frameWidth = 11000;
    movie.frameHeight = 8000;
    movie.frameRate = 24;
    movie.swfVersion = 10;
    movie.as3Enabled = true;
    movie.SetBackgroundColor(0.2f, 0.4f, 0.6f);
    TestShape* shape = movie.NewCharacter<TestShape>();
    shape->BeginDefinition();
    shape->EndDefinition();

    SwfFrame* first = movie.NewFrame(true);
    SwfScript& script = first->GetScript();
    script.AddConstant("trace");
    script.AddConstant("hello");
    script.PushConstant(1);
    script.PushInteger(1);
    script.PushConstant(0);
    script.AddCallMethod();
    script.AddPop();
    script.PushDouble(2.75);
    script.PushNull();
    script.AddDefineLocal();
    script.AddNewObject();
    script.AddGetVariable();
    script.AddStop();

    SwfFrame* second = movie.NewFrame(true);
    // At 300 bytes the tag no longer fits a six-bit length, so this also covers the long header.
    // The null data of size zero below covers the opposite end.
    const Bytes abc(300, 0x42);
    second->AddABC(NewHeapCountedBlock(abc.data(), 300), nullptr, 0);
    second->AddSymbol(0, "Document");
    second->AddSymbol(shape->characterId, "Shape");
    const Bytes data(5000, 0x17);
    second->AddBinaryData(data.data(), 5000, "Data");
    second->AddBinaryData(nullptr, 0, "Empty");

    std::vector<testing_support::SwfCheckedMovie> movies;
    // The same movie is saved plain and compressed, and the checker is told which signature to
    // expect in each file.
    for (bool compress : {false, true}) {
        const auto path = folder / (compress ? L"compressed.swf" : L"plain.swf");
        testing::writeFile(path, testing::finishedMovie(movie, compress));
        movies.push_back({path, compress ? "CWS" : "FWS", 10});
    }
    const auto result = testing_support::checkSwfMovies(movies);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    for (const char* expected :
         {R"("pool":["trace","hello"])", R"({"type":1,"value":1},{"type":6,"value":1},{"type":1,"value":0})",
          R"({"type":3,"value":2.75},{"type":4})", R"({"action":82})", R"({"action":60})", R"({"action":64})",
          R"({"action":28})", R"({"action":7})", R"({"action":23})", "DoAbc", "SymbolClass",
          "DefineBinaryData"}) {
        EXPECT_NE(result.output.find(expected), std::string::npos) << expected << "\n" << result.output;
    }
}

}  // namespace
}  // namespace swf
