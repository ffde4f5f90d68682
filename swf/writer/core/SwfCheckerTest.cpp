/*
 * Checks the SWF checker itself, then uses it on the writer. Small movies are broken by hand, one
 * defect each, and must be refused; random movies from fixed seeds must all pass, plain and
 * compressed. The last test sends random movies into stores of limited size and compares the
 * answer of Finish with the movie's real size. buildRandomMovie serves both random tests, and a
 * change to its draws changes all later movies of a run.
 */
#include "SwfRecordHeaders.h"
#include "SwfTesting.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "swf/CountedBlock.h"
#include "swf/MemoryStream.h"
#include "swf/OSWFByteStream.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfException.h"
#include "swf/SwfScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <regex>
#include <string>

namespace swf {
namespace {

using testing::Bytes;
using testing::hexBytes;

// A movie of one frame with a script, one ActionScript 3 block, a symbol and binary data.
Bytes validMovie() {
    SwfAnimation movie;
    SwfFrame* frame = movie.NewFrame(true);
    frame->GetScript().PushInteger(1);
    frame->GetScript().AddStop();
    frame->AddSymbol(0, "Main");
    const Bytes data(70, 0x33);
    frame->AddBinaryData(data.data(), 70, "Data");
    return testing::writtenMovie(movie);
}

void setFileLength(Bytes& movie) {
    // Bytes 4 to 7 hold the little-endian file length. Only the lowest one is computed, so this
    // works for movies under 256 bytes, which the first test asserts for its base movie.
    movie[4] = static_cast<uint8_t>(movie.size()), movie[5] = 0, movie[6] = 0;
}

// Inserts a tag right before the End tag, keeping the header length right.
Bytes withTagBeforeEnd(Bytes movie, const Bytes& tag) {
    // The End tag is two zero bytes, so the new tag goes in front of the last two.
    movie.insert(movie.end() - 2, tag.begin(), tag.end());
    setFileLength(movie);
    return movie;
}

// Hand-broken movies: the checker must fail each one.
TEST(SwfChecker, RefusesBrokenMovies) {
    const Bytes valid = validMovie();
    ASSERT_LT(valid.size(), 256u);
    struct Case {
        const char* name;
        std::function<Bytes()> make;
    };
    // Inserted tags open with a little-endian word of code * 64 + length: 85 06 is 0x0685 = 26 *
    // 64 + 5, a PlaceObject2 with 5 bytes, placing id 0x63. Likewise C6 15 is code 87, binary data
    // reusing id 1; 06 13 is 76, a symbol class; 05 03 and 01 03 are 12, actions; 00 04 is code 16
    // with no body. In the last shape, 12 00 starts with the bits 000100 and 1, selecting fill
    // style 1 where none is defined.
    const Case cases[] = {
        {"header length one short",
         [&] {
             Bytes movie = valid;
             movie[4] -= 1;
             return movie;
         }},
        {"truncated last tag",
         [&] {
             // Drops the End tag and one more byte. The length is corrected afterwards, so that
             // the cut tag is the only defect.
             Bytes movie(valid.begin(), valid.end() - 3);
             setFileLength(movie);
             return movie;
         }},
        {"tag length past the end",
         [&] {
             // The long header of the binary data at 25 claims 1000 bytes.
             Bytes movie = valid;
             movie[27] = 0xE8;
             movie[28] = 0x03;
             return movie;
         }},
        {"bytes after the End tag",
         [&] {
             Bytes movie = valid;
             movie.push_back(0);
             movie.push_back(0);
             // The length includes the two extra bytes; otherwise the case would fail for a wrong
             // header length instead.
             setFileLength(movie);
             return movie;
         }},
        {"frame count off by one",
         [&] {
             Bytes movie = valid;
             // Low byte of the frame count, which is 1 in the valid movie. The offset holds for
             // this frame size only, as the rectangle before it varies in length.
             movie[12] = 2;
             return movie;
         }},
        {"placement of an undefined id",
         [&] { return withTagBeforeEnd(valid, hexBytes("85 06 02 01 00 63 00")); }},
        {"id defined twice", [&] { return withTagBeforeEnd(valid, hexBytes("C6 15 01 00 00 00 00 00")); }},
        {"symbol class naming an id defined nowhere",
         [&] { return withTagBeforeEnd(valid, hexBytes("06 13 01 00 09 00 58 00")); }},
        {"push of an unknown value type",
         [&] { return withTagBeforeEnd(valid, hexBytes("05 03 96 01 00 0E 00")); }},
        {"actions without their end byte", [&] { return withTagBeforeEnd(valid, hexBytes("01 03 07")); }},
        {"unknown tag code", [&] { return withTagBeforeEnd(valid, hexBytes("00 04")); }},
        // DefineShape3 of id 0x63: no styles, one fill bit, then the records.
        {"bytes after the shape records",
         [&] { return withTagBeforeEnd(valid, hexBytes("08 08 63 00 00 00 00 10 00 00")); }},
        {"fill style past the fill styles",
         [&] { return withTagBeforeEnd(valid, hexBytes("08 08 63 00 00 00 00 10 12 00")); }},
        {"wrong signature",
         [&] {
             Bytes movie = valid;
             movie[0] = 'Z';
             return movie;
         }},
    };
    testing_support::TempDir folder(L"swfbroken");
    std::vector<testing_support::SwfCheckedMovie> movies{{folder / L"valid.swf"}};
    testing::writeFile(folder / L"valid.swf", valid);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto path = folder / (L"broken" + std::to_wstring(i) + L".swf");
        testing::writeFile(path, cases[i].make());
        movies.push_back({path});
    }
    const auto result = testing_support::checkSwfMovies(movies);
    // One refused movie is enough for a failing exit code, so the loop below also looks for each
    // broken file by name. The valid one must be listed as OK, which shows that the checker does
    // not refuse everything.
    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(std::regex_search(result.output, std::regex("\nOK [^\n]*/valid\\.swf\n"))) << result.output;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = "broken" + std::to_string(i) + ".swf: ";
        EXPECT_NE(result.output.find(name), std::string::npos) << cases[i].name << "\n" << result.output;
    }
}

TEST(SwfChecker, RefusesAnotherVersionOrSignatureThanAsked) {
    testing_support::TempDir folder(L"swfversion");
    const Bytes movie = validMovie();
    testing::writeFile(folder / L"movie.swf", movie);
    // The same file passes with its true signature and version, then fails when either one alone
    // is changed in the request.
    EXPECT_EQ(testing_support::checkSwfMovies({{folder / L"movie.swf", "FWS", 8}}).exitCode, 0);
    EXPECT_NE(testing_support::checkSwfMovies({{folder / L"movie.swf", "FWS", 9}}).exitCode, 0);
    EXPECT_NE(testing_support::checkSwfMovies({{folder / L"movie.swf", "CWS", 8}}).exitCode, 0);
}

// A random movie: frames with scripts, ActionScript 3 blocks, symbols and binary data, at random
// sizes and rates.
void buildRandomMovie(SwfAnimation& movie, std::mt19937& random) {
    // Gives 0 to below - 1, so below must not be 0; pick(5) makes the version 6 to 10.
    auto pick = [&](uint32_t below) { return static_cast<uint32_t>(random() % below); };
    movie.swfVersion = 6 + static_cast<int32_t>(pick(5));
    movie.as3Enabled = pick(2) == 0;
    movie.networkAccess = pick(2) == 0;
    // Zero, negative and very large sizes make the header rectangle use very different bit widths.
    const int32_t sizes[] = {0, 1, 20, 11000, 65535, (1 << 30) - 1, -(1 << 20)};
    movie.frameWidth = sizes[pick(std::size(sizes))];
    movie.frameHeight = sizes[pick(std::size(sizes))];
    // SWF stores the rate as 8.8 fixed point, which ends just under 256, so 1000 and -3.5 lie
    // outside what the field can hold.
    const float rates[] = {0.0f, 0.01f, 1.0f, 12.5f, 24.0f, 120.0f, 255.99f, 1000.0f, -3.5f};
    movie.frameRate = rates[pick(std::size(rates))];
    // Red runs from -1 to about 3.3 and blue is 2, so colours outside 0 to 1 occur as well.
    movie.SetBackgroundColor(static_cast<float>(random()) / 1e9f - 1.0f, 0.5f, 2.0f);
    if (pick(3) == 0) {
        auto* shape = movie.NewCharacter<testing::TestShape>();
        shape->BeginDefinition();
        // About one shape in three is left with its definition open, and the movie must still pass
        // the checker.
        if (pick(3) != 0) shape->EndDefinition();
    }
    const uint32_t frames = pick(6);
    for (uint32_t f = 0; f < frames; ++f) {
        SwfFrame* frame = movie.NewFrame(true);
        if (pick(4) == 0) {
            auto* shape = frame->NewCharacter<testing::TestShape>();
            shape->BeginDefinition();
            shape->EndDefinition();
        }
        const uint32_t blocks = pick(3);
        for (uint32_t b = 0; b < blocks; ++b) {
            // Half the blocks stay under 100 bytes and the others reach up to 69999; an empty
            // block is possible too.
            Bytes abc(pick(2) ? pick(100) : pick(70000));
            for (auto& byte : abc) byte = static_cast<uint8_t>(random());
            auto block = NewHeapCountedBlock(abc.data(), static_cast<uint32_t>(abc.size()));
            frame->AddABC(block, block.Data(), block.Size());
        }
        if (pick(2) == 0) {
            SwfScript& script = frame->GetScript();
            const uint32_t actions = pick(40);
            for (uint32_t a = 0; a < actions; ++a) {
                switch (pick(12)) {
                case 0:
                    script.AddStop();
                    break;
                case 1:
                    script.AddPop();
                    break;
                case 2:
                    script.AddNewObject();
                    break;
                case 3:
                    script.AddDefineLocal();
                    break;
                case 4:
                    script.AddGetVariable();
                    break;
                case 5:
                    script.AddCallMethod();
                    break;
                case 6:
                    script.AddConstant(std::string(pick(30), static_cast<char>('a' + pick(26))));
                    break;
                case 7:
                    script.PushNull();
                    break;
                case 8:
                    // Dividing by 7 mostly gives fractions without an exact binary form, so the
                    // low bytes of the double are in use.
                    script.PushDouble(static_cast<double>(static_cast<int32_t>(random())) / 7.0);
                    break;
                case 9:
                    script.PushInteger(static_cast<int32_t>(random()));
                    break;
                default:
                    // Four of the twelve draws land here. SWF pushes a constant by a one-byte or a
                    // two-byte index, and half the draws stay below 256. The index is not tied to
                    // the constants added so far.
                    script.PushConstant(pick(2) ? pick(256) : pick(65536));
                    break;
                }
            }
        }
        const uint32_t symbols = pick(3);
        // Numbering restarts in each frame, so the same symbol name can turn up in several frames.
        for (uint32_t s = 0; s < symbols; ++s) frame->AddSymbol(0, "Main" + std::to_string(s));
        const uint32_t data = pick(3);
        for (uint32_t d = 0; d < data; ++d) {
            Bytes bytes(pick(4) == 0 ? pick(200000) : pick(64));
            // About two bytes in three are zero, so larger blocks compress well without being
            // uniform.
            for (auto& byte : bytes) byte = static_cast<uint8_t>(pick(3) == 0 ? random() : 0);
            frame->AddBinaryData(bytes.data(), static_cast<uint32_t>(bytes.size()),
                                 "Data" + std::to_string(d));
        }
    }
}

// Dozens of random movies (thousands under `scripts/test --long`), plain and compressed,
// checked in one batch.
TEST(SwfChecker, RandomMoviesAllPass) {
    testing_support::TempDir folder(L"swfrandom");
    // The fixed seed makes the movie of a given index the same in each run, so a failure can be
    // repeated.
    std::mt19937 random(20261214);
    std::vector<testing_support::SwfCheckedMovie> movies;
    const int kMovies = testing_support::testDepth(60, 3000);
    for (int i = 0; i < kMovies; ++i) {
        SwfAnimation movie;
        buildRandomMovie(movie, random);
        const bool compress = i % 2 == 1;
        const auto path = folder / (L"random" + std::to_wstring(i) + L".swf");
        testing::writeFile(path, testing::finishedMovie(movie, compress));
        movies.push_back({path, compress ? "CWS" : "FWS", movie.swfVersion});
    }
    const auto result = testing_support::checkSwfMovies(movies);
    EXPECT_EQ(result.exitCode, 0) << result.output.substr(0, 20000);
    size_t passed = 0;
    for (size_t at = result.output.find("\nOK "); at != std::string::npos;
         at = result.output.find("\nOK ", at + 1)) {
        ++passed;
    }
    // Counting the OK lines shows that each movie was really checked, which the exit code alone
    // does not tell.
    EXPECT_EQ(passed, movies.size());
}

// A scratch stream that fails after n bytes ends every write with SinkWriteFailed, and Finish
// then answers false without raising.
TEST(SwfChecker, RandomMoviesIntoFailingStreams) {
    std::mt19937 random(7);
    int failed = 0;
    const int kMovies = testing_support::testDepth(40, 400);
    for (int i = 0; i < kMovies; ++i) {
        SwfAnimation movie;
        buildRandomMovie(movie, random);
        const uint32_t limit = static_cast<uint32_t>(random() % 9000);
        OSWFByteStream sink([&] { return std::make_unique<testing::FailingStream>(limit); });
        sink.AttachStream(std::make_shared<MemoryStream>());
        try {
            // A movie can be too big for the store and still raise nothing here, when its bytes
            // are all waiting in the sink's buffer. That failure shows only at Finish, so failed
            // counts just the writes that threw.
            movie.WriteSwf(sink, 8);
        } catch (const SwfException& error) {
            EXPECT_EQ(error.code(), SwfErrorCode::SinkWriteFailed);
            ++failed;
        }
        // Writing the same movie again, even after a failed write, gives its full size. Finish
        // must succeed exactly when that size fits the limit.
        const Bytes written = testing::writtenMovie(movie);
        EXPECT_EQ(sink.Finish(i % 2 == 1), written.size() <= limit) << i;
    }
    // Makes sure that the limits drawn did cause failures, since otherwise the catch branch would
    // go untested.
    EXPECT_GT(failed, 0);
}

}  // namespace
}  // namespace swf
