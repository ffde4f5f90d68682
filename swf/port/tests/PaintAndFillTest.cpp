/*
 * Paints into a SWFGraphicsPort and checks the result on two levels: the graphics state right
 * after a call, and the shapes and placements that the SWF checker reads back from the finished
 * movie. page() opens a port with the host's flipped matrix, fillRect() draws one rectangle with a
 * given paint, and checked() then yields the movie. Page units appear in it times 20, with y
 * running down again, so the point 10, 20 is read back as 200, 400. Each painted shape takes the
 * next depth, starting at 1, which lets the tests tell from the depth whether something was
 * painted.
 */
#include "PortTesting.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_zud.h"
#include "kivhandles/HostOperations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace {

using namespace vantry_testing;
using vantry::SWFGraphicsPort;

class PaintAndFill : public PortTest {
protected:
    // A page of the given height, drawn as the host draws: y down from the top.
    SWFGraphicsPort& page(KIVUInt32 height = 100) {
        SWFGraphicsPort& p = open(200, height);
        // Maps y to height - y: with a height of 100, page y 20 becomes 80 in the port, and the
        // movie, which counts from the top, has it at 20 again.
        const KIVMatrix flip{1, 0, 0, -1, 0, float(height)};
        call([&](SWFGraphicsPort& q) { q.Concat(&flip); });
        return p;
    }
    void fillRect(KIVContainer paint, float x0, float y0, float x1, float y1) {
        call([&](SWFGraphicsPort& q) {
            // The path has to be started anew, because a fill that the clip leaves empty keeps its
            // path, and the next rectangle would be added to it.
            q.NewPath();
            q.Rect(x0, y0, x1, y1);
            q.SetColorServer(paint, nullptr, 0);
            q.Fill();
        });
    }
    // The list is taken by value as the host wants a pointer to writable elements. With
    // convertible false the components are painted one over the other, with true they are mixed
    // into one colour.
    KIVContainer composite(std::vector<KIVContainer> components, bool convertible) {
        return keep(KIVHost_NewCompositePaint(components.data(), KIVInt32(components.size()), convertible));
    }
};

using Points = std::vector<std::pair<long, long>>;

TEST_F(PaintAndFill, ColourPaintsByType) {
    SWFGraphicsPort& p = page();
    KIVContainer red = rgb(1, 0, 0);
    // The patterns differ only in their first step. The one with a step of 0 ends up as the alpha
    // paint and leaves the colour alone, the one with two non-zero steps becomes the colour paint.
    const float steps[][2] = {{0, 4}, {4, 4}};
    const double own[6] = {2, 0, 0, 2, 5, 5};
    KIVContainer flatPattern = keep(KIVHost_NewPatternPaint(steps[0], own));
    KIVContainer pattern = keep(KIVHost_NewPatternPaint(steps[1], own));
    const KIVMatrix given{3, 0, 0, 3, 0, 0};
    call([&](SWFGraphicsPort& q) {
        // The colour is set between two moves to show that it keeps the matrix of that moment: tx
        // is 5 in the stored colour matrix and 10 in the user matrix.
        q.Translate(5, 0);
        q.SetColorServer(red, &given, 3);
        q.Translate(5, 0);
    });
    // A reference, so the checks further down see the state as later calls change it.
    auto& s = p.gstates().current();
    EXPECT_EQ(s.colorPaint.get(), red);
    EXPECT_EQ(s.colorPaintMatrix.a, 3);
    // The flags were passed as 3 and are stored as 1.
    EXPECT_EQ(s.colorFlags, 1);
    EXPECT_EQ(s.colorMatrices[1].tx, 5);
    EXPECT_EQ(s.userMatrix.tx, 10);

    // This type is ignored: the colour stays red, and the last check of the test confirms that no
    // error was stored. The types in the next test halt the port instead.
    call([&](SWFGraphicsPort& q) { q.SetColorServer(keep(KIVHost_NewTypedPaint(9)), nullptr, 0); });
    EXPECT_EQ(s.colorPaint.get(), red);
    call([&](SWFGraphicsPort& q) { q.SetColorServer(flatPattern, nullptr, 0); });
    EXPECT_EQ(s.colorPaint.get(), red);
    EXPECT_EQ(s.alphaPaint.get(), flatPattern);
    call([&](SWFGraphicsPort& q) { q.SetColorServer(pattern, &given, 0); });
    EXPECT_EQ(s.colorPaint.get(), pattern);
    // The pattern's own matrix, scale 2 and offset 5, wins over the given one with scale 3.
    EXPECT_EQ(s.colorPaintMatrix.a, 2);
    EXPECT_EQ(s.colorPaintMatrix.tx, 5);
    KIVContainer softMask = keep(KIVHost_NewTypedPaint(2));
    call([&](SWFGraphicsPort& q) { q.SetColorServer(softMask, nullptr, 0); });
    EXPECT_EQ(s.alphaPaint.get(), softMask);
    call([&](SWFGraphicsPort& q) { q.SetColorServer(red, nullptr, 0); });
    // Without a given matrix the paint gets the identity, so nothing remains of the pattern's
    // matrix.
    EXPECT_EQ(s.colorPaintMatrix.a, 1);
    EXPECT_EQ(s.colorPaintMatrix.tx, 0);
    EXPECT_EQ(heldError(), "");
}

TEST_F(PaintAndFill, RefusedPaintsHaltThePort) {
    for (KIVInt32 type : {11, 12, 13, 15, 99}) {
        SCOPED_TRACE(type);
        // The halt lasts for the life of the port, so each type needs a fresh one.
        SWFGraphicsPort& p = page();
        KIVContainer red = rgb(1, 0, 0);
        call([&](SWFGraphicsPort& q) { q.SetColorServer(red, nullptr, 0); });
        call([&](SWFGraphicsPort& q) { q.SetColorServer(keep(KIVHost_NewTypedPaint(type)), nullptr, 0); });
        EXPECT_EQ(heldError(), "Vantry error");
        EXPECT_EQ(p.gstates().current().colorPaint.get(), red);
        // A halted port ignores later calls: alpha keeps its initial 1, and the fill below takes
        // no depth.
        call([](SWFGraphicsPort& q) { q.SetAlpha(0.5f, 0); });
        EXPECT_EQ(p.gstates().current().alpha, 1.0f);
        fillRect(red, 0, 0, 10, 10);
        EXPECT_EQ(p.GetCurrentDepth(), 1u);
        closePort();
    }
}

TEST_F(PaintAndFill, ShapesOfAPageAsTheCheckerReadsThem) {
    SWFGraphicsPort& p = page(100);
    // A filled rectangle.
    fillRect(rgb(1, 0, 0), 10, 20, 60, 50);
    EXPECT_EQ(p.gstates().current().path.count(), 0);
    // A filled cubic path in a colour space with alpha: its alpha, not the state's.
    call([&](SWFGraphicsPort& q) {
        // This alpha must not show in the curve, whose paint has its own, but it stays set for the
        // ring after it: 0.25 × 255 is 63.75, read back as 64.
        q.SetAlpha(0.25f, 0);
        q.NewPath();
        q.MoveTo(100, 10);
        q.CurveTo(140, 10, 160, 30, 160, 60);
        q.LineTo(100, 60);
        // Alpha comes first: 0.5 with the colour 0, 0, 1 is read back as 0 0 255 128.
        q.SetColorServer(rgba(0.5f, 0, 0, 1), nullptr, 0);
        q.Fill();
    });
    // An even-odd ring under the state's alpha.
    call([&](SWFGraphicsPort& q) {
        q.NewPath();
        q.Rect(10, 60, 50, 95);
        q.Rect(20, 70, 40, 85);
        q.SetColorServer(rgb(0, 1, 0), nullptr, 0);
        q.EOFill();
        // Back to opaque, so that the shapes after it are not drawn with a quarter of their alpha.
        q.SetAlpha(1, 0);
    });
    // A shape cut by a clip, and one the clip leaves empty.
    call([&](SWFGraphicsPort& q) {
        q.GSave();
        q.NewPath();
        q.Rect(150, 70, 190, 90);
        q.Clip();
        q.NewPath();
    });
    // The clip spans 150..190 by 70..90, so of this rectangle 170..190 by 70..90 is left, which is
    // 3400, 1400 to 3800, 1800 in the movie.
    fillRect(rgb(0, 0, 0), 170, 50, 199, 99);
    fillRect(rgb(0, 0, 0), 0, 0, 5, 5);
    // The last rectangle lies outside the clip, so its five path elements are still there, and the
    // next depth stays at 5 after four painted shapes.
    EXPECT_EQ(p.gstates().current().path.count(), 5);
    EXPECT_EQ(p.GetCurrentDepth(), 5u);
    call([](SWFGraphicsPort& q) { q.GRestore(); });

    const CheckedMovie movie = checked();
    ASSERT_TRUE(movie.passed) << movie.output;
    ASSERT_EQ(movie.shapes.size(), 4u) << movie.output;
    const auto& rect = movie.shapes[0];
    EXPECT_EQ(rect.fill, "255 0 0 255");
    ASSERT_EQ(rect.subpaths.size(), 1u);
    EXPECT_EQ(rect.subpaths[0], (Points{{200, 400}, {1200, 400}, {1200, 1000}, {200, 1000}, {200, 400}}));

    const auto& curve = movie.shapes[1];
    EXPECT_EQ(curve.fill, "0 0 255 128");
    EXPECT_TRUE(curve.curved);
    ASSERT_EQ(curve.subpaths.size(), 1u);
    const Points& c = curve.subpaths[0];
    EXPECT_EQ(c.front(), (std::pair<long, long>{2000, 200}));
    // SWF has only quadratic curves, so the cubic is approximated. Its end point 160, 60 must be
    // met exactly, but the points in between depend on the approximation and are left unchecked.
    EXPECT_NE(std::find(c.begin(), c.end(), std::pair<long, long>{3200, 1200}), c.end());
    EXPECT_EQ(c.back(), (std::pair<long, long>{2000, 200}));

    const auto& ring = movie.shapes[2];
    EXPECT_EQ(ring.fill, "0 255 0 64");
    ASSERT_EQ(ring.subpaths.size(), 2u);
    // The inner rectangle starts at 20, 70. It stays a second subpath of the same shape, which the
    // even-odd rule needs to leave the hole open.
    EXPECT_EQ(ring.subpaths[1].front(), (std::pair<long, long>{400, 1400}));

    const auto& cut = movie.shapes[3];
    EXPECT_EQ(boundsOf(cut), (std::array<long, 4>{3400, 1400, 3800, 1800}));

    ASSERT_EQ(movie.placements.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(movie.placements[i].depth, i + 1);
        EXPECT_EQ(movie.placements[i].character, movie.shapes[i].id);
        EXPECT_EQ(movie.placements[i].tagCode, 26);
    }
}

TEST_F(PaintAndFill, BlendModeGroupsPlaceWithTheirMode) {
    page();
    const KIV_T_MT::KIVStringAtom mode("mode"), blend("BlendMode");
    KIVContainer settings = keep(KIV_T_MT::NewKIVDictionary());
    const KIV_T_MT::CVOREdivir three(
        KIV_T_MT::hostTable<kivclient::POSNumberRows>.get()->proc<kivclient::POSNumberRows::NewPOSNumber>()(
            3));
    const KIV_T_MT::CKIVDictionary writable(settings);
    // The two functions manage the value for the dictionary: the first builds a ref and lets go of
    // it, which leaves one more reference, and the second adopts a reference and drops it as the
    // temporary ends. So three keeps its own reference, and the dictionary has another.
    KIV_T_MT::Check(writable.writeProc<kivclient::OXMDictionaryRows::Set>()(
        settings, mode.atom(), three.get(),
        [](void* v) { KIV_T_MT::KIVContainerRef(static_cast<KIVContainer>(v)).release(); },
        [](void* v) { KIV_T_MT::KIVContainerRef::adopt(static_cast<KIVContainer>(v)); }));
    KIVContainer red = rgb(1, 0, 0);
    call([&](SWFGraphicsPort& q) { q.BeginGroup(blend.atom(), settings); });
    fillRect(red, 0, 0, 10, 10);
    call([&](SWFGraphicsPort& q) { q.EndGroup(blend.atom()); });
    // Drawn after EndGroup to show that the mode ends with the group: this one is placed with tag
    // 26 and no blend mode.
    fillRect(red, 20, 0, 30, 10);
    const CheckedMovie movie = checked();
    ASSERT_TRUE(movie.passed) << movie.output;
    ASSERT_EQ(movie.placements.size(), 2u) << movie.output;
    EXPECT_EQ(movie.placements[0].tagCode, 70);
    EXPECT_EQ(movie.placements[0].blend, "Multiply");
    EXPECT_EQ(movie.placements[1].tagCode, 26);
    EXPECT_EQ(movie.placements[1].blend, "-");
}

TEST_F(PaintAndFill, CompositesPaintByComponentOrInTheirMixedColour) {
    page();
    KIVContainer yellow = rgb(1, 1, 0), cyan = rgb(0, 1, 1);
    fillRect(composite({yellow, cyan}, false), 0, 0, 10, 10);
    // The path was needed once per component, yet afterwards it is used up and the state level is
    // back at 0.
    EXPECT_EQ(port->gstates().current().path.count(), 0);
    EXPECT_EQ(port->CurrentGStateLevel(), 0);
    fillRect(composite({yellow, cyan}, true), 20, 0, 30, 10);
    // A spot colour is turned into process colour.
    fillRect(spot(0.25f), 40, 0, 50, 10);
    // A shading under a constant paint paints nothing.
    call([&](SWFGraphicsPort& q) {
        q.SetColorServer(yellow, nullptr, 0);
        q.ShadingFill(keep(KIVHost_NewTypedPaint(4)));
    });
    const CheckedMovie movie = checked();
    ASSERT_TRUE(movie.passed) << movie.output;
    // Two shapes from the first composite, one from the mixed one and one from the spot colour;
    // the shading adds none.
    ASSERT_EQ(movie.shapes.size(), 4u) << movie.output;
    EXPECT_EQ(movie.shapes[0].fill, "255 255 0 255");
    EXPECT_EQ(movie.shapes[1].fill, "0 255 255 255");
    // Yellow 1, 1, 0 and cyan 0, 1, 1 share only green in full, so the mix is pure green.
    EXPECT_EQ(movie.shapes[2].fill, "0 255 0 255");
    // A tint of 0.25 leaves 0.75 of white, and 0.75 × 255 is 191.25.
    EXPECT_EQ(movie.shapes[3].fill, "191 191 191 255");
    ASSERT_EQ(movie.placements.size(), 4u);
    EXPECT_EQ(movie.placements[3].depth, 4);
}

// A spot ink's tint mixed from the alternate's paper (no ink in CMYK, white
// elsewhere) to the alternate's full-tint colour, tints beyond 0 and 1 clamped.
TEST_F(PaintAndFill, SpotColoursPaintThroughTheirAlternate) {
    struct Case {
        const char* what;
        KIVInt32 alternateFamily;
        std::vector<float> tintOne;
        float tint;
        const char* fill;
    };
    // CMYK at 0.4 gives magenta and yellow 0.4, so green and blue are 0.6 × 255 = 153. Gray at 0.6
    // goes from 1 towards 0 and stops at 0.4, or 102. Lab goes from lightness 100 towards 20 and
    // is at 60 halfway, which is read back as 153.
    const Case cases[] = {
        {"CMYK at 0.4", kROVFamilyCMYK, {0, 1, 1, 0}, 0.4f, "255 153 153 255"},
        {"gray at 0.6", kROVFamilyGray, {0}, 0.6f, "102 102 102 255"},
        {"RGB at full tint", kROVFamilyRGB, {0, 0, 1}, 1, "0 0 255 255"},
        {"RGB at no tint is paper", kROVFamilyRGB, {0, 0, 1}, 0, "255 255 255 255"},
        {"Lab halfway to lightness 20", kROVFamilyLab, {20, 0, 0}, 0.5f, "153 153 153 255"},
        {"a tint above 1 is full", kROVFamilyCMYK, {0, 0, 0, 1}, 7, "0 0 0 255"},
        {"a tint below 0 is paper", kROVFamilyCMYK, {0, 0, 0, 1}, -1, "255 255 255 255"},
    };
    page();
    float x = 0;
    for (const Case& c : cases) {
        fillRect(separationTint(c.alternateFamily, c.tintOne, c.tint), x, 0, x + 10, 10);
        // A step of 20 keeps the swatches apart. They are painted in the order of the table, so
        // shape i belongs to case i.
        x += 20;
    }
    const CheckedMovie movie = checked();
    ASSERT_TRUE(movie.passed) << movie.output;
    ASSERT_EQ(movie.shapes.size(), std::size(cases)) << movie.output;
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(movie.shapes[i].fill, cases[i].fill) << cases[i].what;
}

// An alternate that has alpha, is indexed or is itself an ink is refused, and
// so are a missing ink name and full-tint colour; nothing is made.
TEST_F(PaintAndFill, SeparationsRefuseAlternatesTheyCannotConvertThrough) {
    auto newSeparation = reinterpret_cast<ROVNewColorSpaceSeparationProcV5>(acquire()(
        "ROVNewColorSpaceInterface", "NewSeparationColorSpace", "ROVNewColorSpaceSeparationProcV5"));
    ASSERT_NE(newSeparation, nullptr);
    const float full[] = {1, 1, 1, 1};
    const KIV_T_MT::CROVColorSpace withAlpha(
        KIV_T_MT::CROVColorSpace::adopt(KIV_T_MT::NewROVBaseColorSpace(kROVFamilyRGB, true)));
    const KIV_T_MT::CROVColorSpace rgbSpace(
        KIV_T_MT::CROVColorSpace::adopt(KIV_T_MT::NewROVBaseColorSpace(kROVFamilyRGB, false)));
    KIVContainer ink = nullptr;
    ASSERT_EQ(newSeparation(&ink, "Ink", rgbSpace.get(), full), nullptr);
    // The new ink already carries a reference for the caller, so it is adopted; it then serves as
    // the alternate that is itself an ink.
    const KIV_T_MT::CROVColorSpace inkSpace(KIV_T_MT::CROVColorSpace::adopt(ink));
    struct Case {
        const char* what;
        const char* name;
        KIVContainer alternate;
        const float* tintOne;
    };
    const Case cases[] = {
        {"alternate with alpha", "Ink", withAlpha.get(), full},
        {"alternate that is an ink", "Ink", inkSpace.get(), full},
        {"no alternate", "Ink", nullptr, full},
        {"no ink name", nullptr, rgbSpace.get(), full},
        {"no full-tint colour", "Ink", rgbSpace.get(), nullptr},
    };
    for (const Case& c : cases) {
        // Starts out as something other than null, so the check below proves that a refused call
        // clears it.
        KIVContainer out = reinterpret_cast<KIVContainer>(1);
        const KIVErr error = newSeparation(&out, c.name, c.alternate, c.tintOne);
        EXPECT_NE(error, nullptr) << c.what;
        EXPECT_EQ(out, nullptr) << c.what;
        // The caller owns the returned error and has to release it.
        if (error) KIVHost_ErrorRelease(error);
    }
}

// A port that counts the overprint calls the composite dispatch makes.
class OverPrintCounter : public SWFGraphicsPort {
public:
    explicit OverPrintCounter(const Target& target) : SWFGraphicsPort(target) {}
    // Only records the value and does not pass it to the base class.
    void SetOverPrint(KIVInt32 on) override { overPrints.push_back(on); }
    std::vector<KIVInt32> overPrints;
};

TEST_F(PaintAndFill, EachComponentButTheFirstIsPaintedWithOverprint) {
    SWFGraphicsPort::Target target;
    target.width = 100;
    target.height = 100;
    target.frame = frame;
    target.movie = movie;
    target.movieContainer = movieHandle;
    // The block is sized for the derived class, whose vector makes it larger than a plain port,
    // and the object is then built in place.
    void* block = KIV_T_MT::KIVMemAlloc(sizeof(OverPrintCounter));
    auto* counter = new (block) OverPrintCounter(target);
    // Setting the fixture's handle and port stands in for open(), so that fillRect draws into this
    // port.
    portHandle = vantry::ROVVantryKIVImpl::Wrap(counter);
    port = counter;
    fillRect(composite({rgb(1, 0, 0), rgb(0, 1, 0), rgb(0, 0, 1)}, false), 0, 0, 10, 10);
    // Three components give two calls, for the second and the third, and no call with 0 follows.
    // The three painted shapes move the next depth to 4.
    EXPECT_EQ(counter->overPrints, (std::vector<KIVInt32>{1, 1}));
    EXPECT_EQ(counter->GetCurrentDepth(), 4u);
    EXPECT_EQ(counter->CurrentGStateLevel(), 0);
}

}  // namespace
