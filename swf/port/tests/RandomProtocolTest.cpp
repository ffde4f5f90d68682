// Random call sequences through the registered procedures, with the inputs a
// careless or hostile host could hand in: afterwards nothing has escaped, every
// failure is an error the port holds, the host's references balance (the
// fixture counts them) and the movie still writes and parses.
#include "PortTesting.h"
#include "kiv/inspect/kivhost.h"
#include "kivhandles/HostOperations.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>

namespace {

using namespace vantry_testing;

using RandomProtocol = PortTest;

// All pages draw into the same frame of one movie, which is written and checked once at the end.
TEST_F(RandomProtocol, RandomSequencesLeaveAWritableMovie) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Ordinary numbers stand beside huge ones, NaN and both infinities, so any coordinate, width
    // or alpha may be one that arithmetic cannot recover from.
    const float values[] = {0, 1, -1, 10.5f, 200, -3.25f, 1e30f, -1e30f, std::nanf(""), kInf, -kInf, 16001};
    // Among these are a matrix of zeros, which has no inverse, a quarter turn, a skew, and two
    // with a huge or NaN scale.
    const KIVMatrix matrices[] = {{1, 0, 0, 1, 0, 0},         {2, 0, 0, 3, 40000, 0},
                                  {0, 0, 0, 0, 0, 0},         {0, 1, -1, 0, 5, 5},
                                  {1e30f, 0, 0, 1, 0, 0},     {std::nanf(""), 0, 0, 1, 0, 0},
                                  {0.5f, 0.2f, 0.1f, 2, 3, 4}};
    const float lengths[] = {3, 0, 2};

    // Handles of every kind: paints of each type, a dictionary, a path, and one released.
    std::vector<KIVContainer> handles{nullptr, rgb(1, 0, 0), rgba(0.5f, 0, 1, 0), spot(0.7f),
                                      separationTint(kROVFamilyCMYK, {0, 1, 0, 0}, 0.3f)};
    const float steps[][2] = {{0, 2}, {3, 3}};
    const double own[6] = {1, 0, 0, 1, 0, 0};
    handles.push_back(keep(KIVHost_NewPatternPaint(steps[0], own)));
    handles.push_back(keep(KIVHost_NewPatternPaint(steps[1], own)));
    // The pairs are picked by position: slots 1 and 2 are the rgb and rgba paints, 3 and 4 the
    // spot and separation tints. New handles belong behind these.
    handles.push_back(keep(KIVHost_NewCompositePaint(&handles[1], 2, 0)));
    handles.push_back(keep(KIVHost_NewCompositePaint(&handles[1], 2, 1)));
    handles.push_back(keep(KIVHost_NewCompositePaint(&handles[3], 2, 1)));  // two inks mixed
    for (KIVInt32 type = 1; type <= 16; ++type) handles.push_back(keep(KIVHost_NewTypedPaint(type)));
    handles.push_back(keep(KIV_T_MT::NewKIVDictionary()));
    // Four points and four operations go in step; the last point repeats the first, which leaves
    // three distinct corners.
    const float square[] = {0, 0, 50, 0, 50, 50, 0, 0};
    const KIVInt32 squareOps[] = {0, 1, 1, 3};
    handles.push_back(keep(KIV_T_MT::NewROVPathFromPoints(4, square, squareOps, true, 0)));
    // It is not passed to keep, because its one reference is given back here and TearDown would
    // release it a second time.
    KIVContainer released = KIVHost_NewTypedPaint(0);
    release(released);
    handles.push_back(released);
    const KIV_T_MT::KIVStringAtom blend("BlendMode"), other("CompositePaint");

    // The rows are fetched once, before a page is open. Each takes its target as an argument, so
    // the same pointer serves the port and the handles that are no port.
    const auto moveTo = offeredPortRow<PortRows::MoveTo>();
    const auto lineTo = offeredPortRow<PortRows::LineTo>();
    const auto translate = offeredPortRow<PortRows::Translate>();
    const auto scale = offeredPortRow<PortRows::Scale>();
    const auto curveTo = offeredPortRow<PortRows::CurveTo>();
    const auto curveToV = offeredPortRow<PortRows::CurveToV>();
    const auto rect = offeredPortRow<PortRows::Rect>();
    const auto rotate = offeredPortRow<PortRows::Rotate>();
    const auto lineWidth = offeredPortRow<PortRows::SetLineWidth>();
    const auto closePath = offeredPortRow<PortRows::ClosePath>();
    const auto newPath = offeredPortRow<PortRows::NewPath>();
    const auto gsave = offeredPortRow<PortRows::GSave>();
    const auto grestore = offeredPortRow<PortRows::GRestore>();
    const auto fill = offeredPortRow<PortRows::Fill>();
    const auto eofill = offeredPortRow<PortRows::EOFill>();
    const auto clip = offeredPortRow<PortRows::Clip>();
    const auto eoclip = offeredPortRow<PortRows::EOClip>();
    const auto concat = offeredPortRow<PortRows::Concat>();
    const auto dash = offeredPortRow<PortRows::SetLineDash>();
    const auto colorServer = offeredPortRow<PortRows::SetColorServer>();
    const auto alphaServer = offeredPortRow<PortRows::SetAlphaServer>();
    const auto alpha = offeredPortRow<PortRows::SetAlpha>();
    const auto fillPath = offeredPortRow<PortRows::FillPath>();
    const auto clipPath = offeredPortRow<PortRows::ClipPath>();
    const auto strokePath = offeredPortRow<PortRows::StrokePath>();
    const auto shadingFill = offeredPortRow<PortRows::ShadingFill>();
    const auto convertOptions = offeredPortRow<PortRows::SetColorConvertOptions>();
    const auto beginGroup = offeredPortRow<PortRows::BeginGroup>();
    const auto endGroup = offeredPortRow<PortRows::EndGroup>();
    const auto gstateStroke = offeredGStateRow<GStateRows::StrokePath>();
    const auto simplify = offeredGStateRow<GStateRows::SimplifyPath>();
    const auto getError = offeredPortRow<PortRows::GetKIVError>();

    // The fixed seed makes a failing run repeatable with the same build; the order in which
    // arguments such as v(), v() are drawn is left to the compiler.
    std::mt19937 random(45);
    // Returns a reference into the table, which is what lets &any(matrices) point at a lasting
    // element and not at a temporary.
    auto any = [&](auto& table) -> decltype(auto) { return table[random() % std::size(table)]; };
    auto v = [&] { return any(values); };
    auto handle = [&] { return handles[random() % handles.size()]; };
    // Null, BlendMode and CompositePaint each come up about one time in three.
    auto atom = [&] { return random() % 3 == 0 ? nullptr : random() % 2 ? blend.atom() : other.atom(); };
    // Steps are drawn independently, so a grestore or endGroup can come with nothing open and a
    // gsave can stay unmatched. Returned errors are dropped here; the page's held error is read
    // after its last step.
    const std::vector<std::function<void(KIVContainer)>> steps_{
        [&](KIVContainer h) { moveTo(h, v(), v()); },
        [&](KIVContainer h) { lineTo(h, v(), v()); },
        [&](KIVContainer h) { curveTo(h, v(), v(), v(), v(), v(), v()); },
        [&](KIVContainer h) { curveToV(h, v(), v(), v(), v()); },
        [&](KIVContainer h) { rect(h, v(), v(), v(), v()); },
        [&](KIVContainer h) { closePath(h); },
        [&](KIVContainer h) { newPath(h); },
        [&](KIVContainer h) { gsave(h); },
        [&](KIVContainer h) { grestore(h); },
        [&](KIVContainer h) { translate(h, v(), v()); },
        [&](KIVContainer h) { scale(h, v(), v()); },
        [&](KIVContainer h) { rotate(h, v()); },
        [&](KIVContainer h) { concat(h, random() % 5 ? &any(matrices) : nullptr); },
        [&](KIVContainer h) { lineWidth(h, v()); },
        [&](KIVContainer h) {
            // Only the count 3 comes with an array, the one that has three lengths. The others,
            // from the smallest 32-bit integer to a million, come with null, so the procedure has
            // to cope before it reads.
            const KIVInt32 counts[] = {0, -1, 3, 1000000, -2147483647 - 1};
            // Kept in a local so that the count passed and the pointer chosen come from the same
            // draw.
            const KIVInt32 count = any(counts);
            dash(h, v(), count, count == 3 ? lengths : nullptr);
        },
        [&](KIVContainer h) {
            colorServer(h, handle(), random() % 2 ? &any(matrices) : nullptr, KIVInt32(random()));
        },
        [&](KIVContainer h) { alphaServer(h, handle(), nullptr, 1); },
        [&](KIVContainer h) { alpha(h, v(), 0); },
        [&](KIVContainer h) { fill(h); },
        [&](KIVContainer h) { eofill(h); },
        [&](KIVContainer h) { clip(h); },
        [&](KIVContainer h) { eoclip(h); },
        [&](KIVContainer h) { fillPath(h, handle()); },
        [&](KIVContainer h) { clipPath(h, handle()); },
        [&](KIVContainer h) { strokePath(h, handle()); },
        [&](KIVContainer h) { shadingFill(h, handle()); },
        [&](KIVContainer h) { convertOptions(h, handle()); },
        [&](KIVContainer h) { beginGroup(h, atom(), handle()); },
        [&](KIVContainer h) { endGroup(h, atom()); },
        [&](KIVContainer h) { gstateStroke(h); },
        [&](KIVContainer h) { simplify(h); },
    };

    int halted = 0, drew = 0;
    const int kPages = testing_support::testDepth(80, 800);
    for (int page = 0; page < kPages; ++page) {
        // A new port for each page, so an error held on one page does not carry over to the next.
        open(200, 100);
        // At 80 pages this makes 3200 calls, of which about 128, one in 25, go to a handle from
        // the list.
        for (int step = 0; step < 40; ++step) {
            // Mostly the port, sometimes a handle that holds none.
            const KIVContainer target = random() % 25 ? portHandle : handle();
            steps_[random() % steps_.size()](target);
        }
        // Must come before closePort, which clears the port pointer the comparison below reads
        // through.
        KIVErr held = getError(portHandle);
        halted += held != nullptr;
        if (held) {
            // The procedure has to report the very error the port holds, not another one made for
            // the caller.
            EXPECT_EQ(held, port->CurrentKIVError().handle());
        }
        // Gives back what getError handed out, and is called for null too.
        KIVHost_ErrorRelease(held);
        drew += port->GetCurrentDepth() > 1;
        closePort();
    }
    // The released handle was handed in on purpose; any other violation stays for the fixture.
    std::istringstream violations(kivhost_testing::hostLog(KIVHostProtocolLog));
    // A line with any other text fails the test here and is printed, since the log is emptied
    // right after.
    for (std::string line; std::getline(violations, line);)
        EXPECT_NE(line.find("use of a released container"), std::string::npos) << line;
    // Without this the expected lines would still be in the log when the fixture tears down.
    KIVHost_Test_ClearLog(KIVHostProtocolLog);
    // These two keep the test from passing emptily: some pages must have ended with an error, and
    // some must have moved the depth past 1.
    EXPECT_GT(halted, 0);
    EXPECT_GT(drew, 0);
    // The last page is already closed, so this just writes and reads back what all pages drew. The
    // local hides the fixture's movie from here on.
    const CheckedMovie movie = checked();
    EXPECT_TRUE(movie.passed) << movie.output.substr(0, 4000);
    // A movie without a single shape could parse as well, so passing the checker is not enough.
    EXPECT_FALSE(movie.shapes.empty());
}

}  // namespace
