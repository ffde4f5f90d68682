/*
 * Runs the GDI+ implementation of the drawing interfaces on real bitmaps and checks its error
 * codes. A supplier makes a small surface, paths and brushes; a test draws with them, then reads
 * pixels back or asks the surface for its clip, its transform or its number of saved states. A
 * failure shows in two ways, as a thrown int and as a report kept by the recording error manager,
 * so tests look at both. Refused figures must leave pixels, clip and saved states as they were.
 * The last test mixes layers, random operations and hostile numbers to check that the state stack
 * stays balanced.
 */
#include "DrawbotErrorReport.h"
#include "OSSurfaceInterface.h"
#include "canvas_drawbot/DrawbotError.h"
#include "canvas_drawbot/Handles.h"
#include "support/TestDepth.h"
#include "testing/DrawbotTesting.h"
#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

namespace {

using namespace zelui::drawbot;
using drawbot_testing::pixelAt;
using zelcore::geom::Matrix3x3;

constexpr ColorRGBA kRed{1, 0, 0, 1};

TEST(DrawbotErrors, CodesAndKeys) {
    // The numbers are written out rather than taken from the enum, so renumbering an error fails
    // here. 32 and 33 do not occur in the table.
    const std::pair<DrawbotError, int> codes[] = {
        {DrawbotError::NotInitialized, 21},
        {DrawbotError::UnsupportedPixelFormat, 22},
        {DrawbotError::UnknownAntiAliasPolicy, 23},
        {DrawbotError::UnknownInterpolationPolicy, 24},
        {DrawbotError::UnknownFillType, 25},
        {DrawbotError::UnknownLineCapType, 26},
        {DrawbotError::UnknownLineJoinType, 27},
        {DrawbotError::UnableToReadImageFile, 28},
        {DrawbotError::UnableToCreateImageBuffer, 29},
        {DrawbotError::Unspecified, 30},
        {DrawbotError::UnableToCreateSurface, 31},
        {DrawbotError::UnableToCreateFont, 34},
        {DrawbotError::InvalidSurfaceImage, 35},
    };
    std::set<std::string> keys;
    for (const auto& [error, code] : codes) {
        EXPECT_EQ(static_cast<int>(error), code);
        const std::string key = drawbotErrorKey(error);
        // rfind with position 0 can only match at the start, which makes this a prefix test.
        EXPECT_EQ(key.rfind("$$$/zel/drawbot/Error/OSSupplier/", 0), 0u) << key;
        keys.insert(key);
    }
    // The set drops duplicates, so equal sizes mean that no two errors share a key.
    EXPECT_EQ(keys.size(), std::size(codes));
    EXPECT_STREQ(drawbotErrorKey(DrawbotError::NotInitialized),
                 "$$$/zel/drawbot/Error/OSSupplier/GDIPlus/NotIntitialized=GDI+ not initialized.");
}

// A manager that lets a failed allocation be retried and remembers how much it was asked to free.
class FreeingErrorManager : public core_testing::RecordingErrorManager {
public:
    // Answering true claims that memory was freed, which is what lets the bitmap be tried again.
    // The amounts are kept in the order they were asked for.
    bool TryFreeMemory(std::size_t bytes) override {
        asked.push_back(bytes);
        return true;
    }
    std::vector<std::size_t> asked;
};

class SurfaceOperations : public testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so GDI+ is running before the
    // supplier and surface exist and until they are gone.
    drawbot_testing::GdiPlusSession gdiplus;
    core_testing::ScopedRecordingErrorManager errors;
    zelui::utility::SharedPImpl<SupplierInterface> supplier = drawbot_testing::makeSupplier();
    zelui::utility::SharedPImpl<SurfaceInterface> surface{supplier->MakeBitmapSurface(20, 20)};
    // A second view of the same surface, used for savedStateCount. The cast throws if the supplier
    // ever returns another kind of surface.
    OSSurfaceInterface& os = dynamic_cast<OSSurfaceInterface&>(*surface);
};

TEST_F(SurfaceOperations, FailedBitmapIsRetriedOnlyWhileMemoryCanBeFreed) {
    EXPECT_THROW(supplier->MakeBitmapSurface(30000, 30000), int);
    EXPECT_EQ(errors->reports.size(), 1u) << "the canvas's manager frees nothing: the first failure ends it";

    auto freeing = std::make_unique<FreeingErrorManager>();
    // install_error_manager takes ownership, so the raw pointer is fetched first; after the move
    // freeing is null.
    auto* manager = freeing.get();
    zelcore::config::install_error_manager(std::move(freeing));
    EXPECT_THROW(supplier->MakeBitmapSurface(30000, 30000), int);
    // The cast comes first so that the product, 3,600,000,000, is computed in size_t; in int it
    // would overflow.
    const std::size_t bytes = std::size_t(30000) * 30000 * 4;
    // The second request is 0x200000, or 2,097,152 bytes, larger than the first.
    EXPECT_EQ(manager->asked, (std::vector<std::size_t>{bytes, bytes + 0x200000}));
    // Three failures are reported but memory is asked for only twice, so the attempts end even
    // though this manager says yes each time.
    EXPECT_EQ(manager->reports.size(), 3u);
    for (const auto& report : manager->reports) EXPECT_EQ(report.code, 29);
    // The throw must also have unwound the reporters that were active during the attempts.
    EXPECT_EQ(manager->activeReporterCount(), 0u);
}

TEST_F(SurfaceOperations, PathFillsAndClipsFollowTheFillType) {
    PathP ring(*supplier);
    // The outer rectangle spans 2 to 14 and the inner one 6 to 10. Pixel 3,3 lies in one of them,
    // 7,7 in both: even-odd counts two there and leaves it empty, while winding adds two turns in
    // the same direction and fills it.
    ring->AddRect(RectT<long>{2, 2, 12, 12});
    ring->AddRect(RectT<long>{6, 6, 4, 4});
    BrushP red(*supplier, kRed);
    auto* bitmap = drawbot_testing::bitmapOf(*surface);
    surface->FillPath(*red, *ring, FillType::Alternate);
    // Pixels read as alpha, red, green, blue, so 0xFFFF0000 is opaque red and 0 is untouched.
    EXPECT_EQ(pixelAt(bitmap, 3, 3), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(bitmap, 7, 7), 0u) << "even-odd leaves the hole";
    surface->FillPath(*red, *ring, FillType::Winding);
    EXPECT_EQ(pixelAt(bitmap, 7, 7), 0xFFFF0000u);

    SurfaceStateGuard guard(*surface);
    PathP clip(*supplier);
    // The ring ends at 14, so the clip lies clear of it and red at 16,16 can only come from the
    // FillRect below.
    clip->AddRect(RectT<long>{15, 15, 5, 5});
    surface->ClipToPath(*clip, FillType::Winding);
    EXPECT_EQ(surface->GetClipBounds(), (RectT<long>{15, 15, 5, 5}));
    // Far edges are exclusive: 15 units from 0 end with pixel 14 and only touch the clip, while
    // {14, 14, 2, 2} covers pixel 15,15.
    EXPECT_FALSE(surface->IsRectVisible({0, 0, 15, 15}));
    EXPECT_TRUE(surface->IsRectVisible({14, 14, 2, 2}));
    surface->FillRect(kRed, {0, 0, 20, 20});
    EXPECT_EQ(pixelAt(bitmap, 16, 16), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(bitmap, 14, 16), 0u);
    EXPECT_EQ(surface->TrimToVisible({0, 0, 20, 20}), (RectT<long>{15, 15, 5, 5}));
}

TEST_F(SurfaceOperations, ForeignObjectsAreRefused) {
    // Implements the interface but was not made by this supplier. The surface must notice that it
    // holds none of its own path data and refuse it before drawing or clipping.
    class ForeignPath : public PathInterface {
    public:
        void MoveTo(const PointT<long>&) override {}
        void MoveTo(const PointT<float>&) override {}
        void LineTo(const PointT<long>&) override {}
        void LineTo(const PointT<float>&) override {}
        void CurveTo(const PointT<long>&, const PointT<long>&, const PointT<long>&) override {}
        void CurveTo(const PointT<float>&, const PointT<float>&, const PointT<float>&) override {}
        void AddRect(const RectT<long>&) override {}
        void AddRect(const RectT<float>&) override {}
        void AddArc(const PointT<float>&, float, float, float) override {}
        void ClosePath() override {}
    } foreign;
    BrushP red(*supplier, kRed);
    EXPECT_THROW(surface->FillPath(*red, foreign, FillType::Winding), int);
    EXPECT_THROW(surface->ClipToPath(foreign, FillType::Winding), int);
    for (const auto& report : errors->reports) {
        EXPECT_EQ(report.code, 30);
        EXPECT_EQ(report.messageKey,
                  "$$$/zelui/drawbot/Error/OSSupplier/Unspecified=Unspecified drawing error.");
    }
    // One report for the fill and one for the clip. The loop above would also pass on an empty
    // list, so this count gives it its weight.
    EXPECT_EQ(errors->reports.size(), 2u);
    EXPECT_EQ(os.savedStateCount(), 0u);
}

TEST_F(SurfaceOperations, TransformsComposeBeforeTheCurrentOne) {
    Matrix3x3 scale;
    scale.ScaleAbout(2, 2, 0, 0);
    Matrix3x3 move;
    move.Translate(3, 0);
    surface->ConcatTransform(scale);
    surface->ConcatTransform(move);  // applies first: (x + 3) * 2
    const auto m = surface->GetTransform();
    // (1 + 3) * 2 is 8 and 1 * 2 is 2. In the other order x would be 1 * 2 + 3 = 5.
    EXPECT_EQ(m.Map({1, 1}), (PointT<float>{8, 2}));
    // The unit square lands on x 6 to 8 and y 0 to 2, so 7,1 is its last pixel and 8,0 lies just
    // past its edge.
    surface->FillRect(kRed, {0, 0, 1, 1});
    auto* bitmap = drawbot_testing::bitmapOf(*surface);
    EXPECT_EQ(pixelAt(bitmap, 6, 0), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(bitmap, 7, 1), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(bitmap, 8, 0), 0u);
}

// A figure whose device points lie past what the rasteriser holds is GDI+'s overflow:
// Wine's GDI+ hands such points on to the platform's region code as wrapped
// integers, where a fill like the first case below ended the process with a
// division trap.
TEST_F(SurfaceOperations, FiguresPastTheRasterisersRangeAreRefusedAndChangeNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        PointT<float> from, centre;
        float radius, start, sweep;
        PointT<float> to;
        float scale;
    };
    // In the first three rows a raw coordinate is already far out; in the last one the transform
    // takes the centre from 10 to 1e7. Infinite, not-a-number and negative zero arc values are
    // mixed in, and the figure must still be refused.
    const Case cases[] = {
        {"arc far below", {3, -4}, {19, 1e9f}, 0.5f, 0.5f, inf, {-1, -5}, 1},
        {"arc of no size", {11, 1e9f}, {-4, 29}, nan, -0.0f, -1e9f, {17, 8}, 1},
        {"line far right", {2, 2}, {1e30f, 5}, 1, 0, 90, {4, 9}, 1},
        {"scaled past the range", {2, 2}, {10, 10}, 4, 0, 90, {4, 9}, 1e6f},
    };
    auto* bitmap = drawbot_testing::bitmapOf(*surface);
    BrushP blue(*supplier, {0, 0, 1, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto policy : {AntiAliasPolicy::None, AntiAliasPolicy::AntiAlias}) {
            // Sits inside the loop so that the scale of one round does not multiply into the next.
            SurfaceStateGuard guard(*surface);
            surface->SetAntiAliasPolicy(policy);
            Matrix3x3 scale;
            scale.ScaleAbout(c.scale, c.scale, 0, 0);
            surface->ConcatTransform(scale);
            PathP path(*supplier);
            path->MoveTo(c.from);
            path->AddArc(c.centre, c.radius, c.start, c.sweep);
            path->LineTo(c.to);
            // Cleared so that the counts of 1 and 2 below belong to this round alone.
            errors->reports.clear();
            EXPECT_THROW(surface->FillPath(*blue, *path, FillType::Alternate), int);
            // An ASSERT, because the next line indexes the list.
            ASSERT_EQ(errors->reports.size(), 1u);
            EXPECT_EQ(errors->reports[0].code, 30);

            // Read under the same transform as the comparison below, so a difference can only come
            // from the refused clip.
            const auto clipBefore = surface->GetClipBounds();
            EXPECT_THROW(surface->ClipToPath(*path, FillType::Winding), int);
            EXPECT_EQ(surface->GetClipBounds(), clipBefore);
            EXPECT_EQ(errors->reports.size(), 2u);
        }
        // A figure that was drawn in part before being refused would show up here.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) ASSERT_EQ(pixelAt(bitmap, x, y), 0u) << x << "," << y;
    }
    EXPECT_EQ(os.savedStateCount(), 0u);
    surface->FillRect(kRed, {0, 0, 20, 20});
    EXPECT_EQ(pixelAt(bitmap, 0, 0), 0xFFFF0000u) << "a refused clip leaves the whole surface drawable";
    EXPECT_EQ(pixelAt(bitmap, 19, 19), 0xFFFF0000u);
}

// The range is judged on the device, where GDI+ hands the points on: a transform
// with elements far past the range still draws a figure it maps well inside it.
TEST_F(SurfaceOperations, FarTransformsDrawFiguresTheyMapInsideTheRange) {
    struct Case {
        const char* name;
        Matrix3x3 transform, undo;
        RectT<float> figure;
        float penWidth;
        RectT<long> device;  // where the figure lands on the surface
    };
    // In the first row 1e7 + 5 is exact, since a float holds whole numbers up to 16,777,216, so
    // moving back by 1e7 gives 5. In the second, 0.1 * 1e7 is a million units, of which the
    // surface shows 20 by 20. The pen of 1e-7 becomes one device pixel wide.
    Case cases[] = {
        {"translated back from far", {}, {}, {1e7f + 5, 5, 5, 5}, 1, {5, 5, 5, 5}},
        {"a tenth of a unit magnified", {}, {}, {0, 0, 0.1f, 0.1f}, 1e-7f, {0, 0, 20, 20}},
    };
    // The matrices start as identity and are filled in here, which is why the array is not const.
    cases[0].transform.Translate(-1e7f, 0);
    cases[0].undo.Translate(1e7f, 0);
    cases[1].transform.ScaleAbout(1e7f, 1e7f, 0, 0);
    cases[1].undo.ScaleAbout(1e-7f, 1e-7f, 0, 0);
    BrushP red(*supplier, kRed);
    // How many pixels an operation marks on a new surface inside `area` and outside it.
    const auto marks = [&](const Case& c, const RectT<long>& area, const auto& operation) {
        // A new surface for each call keeps the marks of one operation out of the count of the
        // next.
        zelui::utility::SharedPImpl<SurfaceInterface> target(supplier->MakeBitmapSurface(20, 20));
        {
            // The block ends the guard before the saved states are counted below.
            SurfaceStateGuard guard(*target);
            target->ConcatTransform(c.transform);
            PathP figure(*supplier);
            figure->AddRect(c.figure);
            EXPECT_NO_THROW(operation(*target, *figure));
        }
        EXPECT_EQ(dynamic_cast<OSSurfaceInterface&>(*target).savedStateCount(), 0u);
        auto* bitmap = drawbot_testing::bitmapOf(*target);
        // Both counts start at 0, as a default-constructed pair of ints is zeroed.
        std::pair<int, int> inAndOut;
        for (long y = 0; y < 20; ++y)
            for (long x = 0; x < 20; ++x)
                if (pixelAt(bitmap, x, y)) ++(area.Contains({x, y}) ? inAndOut.first : inAndOut.second);
        return inAndOut;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected marks inside and outside: 5 * 5 = 25 and 0 for the first row, 20 * 20 = 400
        // and 0 for the second.
        const std::pair whole{int(c.device.width * c.device.height), 0};
        EXPECT_EQ(marks(c, c.device,
                        [&](SurfaceInterface& s, PathInterface& figure) {
                            s.FillPath(*red, figure, FillType::Winding);
                        }),
                  whole);
        EXPECT_EQ(marks(c, c.device,
                        [&](SurfaceInterface& s, PathInterface& figure) {
                            s.ClipToPath(figure, FillType::Winding);
                            // The added matrix applies before the current one, so the two cancel
                            // and the fill below is in device pixels. That fill runs from -10 to
                            // 30, past the surface on all sides, which leaves the clip as the only
                            // limit.
                            s.ConcatTransform(c.undo);
                            s.FillRect(kRed, {-10, -10, 40, 40});
                        }),
                  whole);
        // A pen one pixel wide straddles the edge, so the area grows by one on each side: {5, 5,
        // 5, 5} becomes {4, 4, 7, 7}. In the second row only the left and top edges of the figure
        // lie on the surface.
        const auto [inside, outside] =
            marks(c, {c.device.x - 1, c.device.y - 1, c.device.width + 2, c.device.height + 2},
                  [&](SurfaceInterface& s, PathInterface& figure) {
                      PenP pen(*supplier, kRed, c.penWidth);
                      s.StrokePath(*pen, figure);
                  });
        EXPECT_GT(inside, 0) << "the outline is drawn";
        EXPECT_EQ(outside, 0);
    }
    EXPECT_TRUE(errors->reports.empty());
}

// Random operations, hostile values among them, end without a crash; every report is
// one of the drawing layer's, the affine inversion's, and the surface's state
// stack comes back to where it was.
TEST_F(SurfaceOperations, RandomOperationSequences) {
    const float hostile[] = {0,
                             -0.0f,
                             0.5f,
                             1,
                             -1,
                             7.25f,
                             1e9f,
                             -1e9f,
                             1e-9f,
                             1e30f,
                             std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()};
    // The seed is fixed, so repeated runs of one build draw the same operations.
    std::mt19937 random(2026);
    const auto pick = [&] { return hostile[random() % std::size(hostile)]; };
    // Two times in three a whole number from -10 to 29, otherwise a hostile value. The cast to int
    // comes before the subtraction because the generator is unsigned and 3 - 10 would wrap.
    const auto coordinate = [&] { return random() % 3 ? float(int(random() % 40) - 10) : pick(); };
    const std::set<std::string> allowed = {drawbotErrorKey(DrawbotError::Unspecified),
                                           drawbotErrorKey(DrawbotError::UnableToCreateImageBuffer),
                                           "$$$/zel/geom/matrix/UI=Matrix cannot be inverted."};
    int reports = 0, completed = 0;
    const int kSequences = testing_support::testDepth(150, 1500);
    for (int sequence = 0; sequence < kSequences; ++sequence) {
        zelui::utility::SharedPImpl<SurfaceInterface> target(supplier->MakeBitmapSurface(24, 24));
        std::vector<zelui::utility::SharedPImpl<SurfaceInterface>> layers;
        // States saved and not yet given back on the surface in use. Layers come and go only while
        // this is 0, so one counter is enough for all the surfaces.
        int depth = 0;
        for (int step = 0; step < 40; ++step) {
            SurfaceInterface& s = layers.empty() ? *target : *layers.back();
            // Cleared at each step, so a step that throws is judged by its own reports.
            errors->reports.clear();
            try {
                switch (random() % 9) {
                case 0:
                    s.SaveState();
                    // Reached only when SaveState returned, so a throw cannot put the count out of
                    // step.
                    ++depth;
                    break;
                case 1:
                    // The comma makes the decrement wait for the restore to succeed.
                    if (depth > 0) s.RestoreState(), --depth;
                    break;
                case 2: {
                    Matrix3x3 m;
                    // The y scale is taken straight from the hostile values. One of them is 0, and
                    // a matrix that scales by 0 has no inverse, which is how the inversion message
                    // can arise.
                    m.ScaleAbout(random() % 4 ? 1 + float(random() % 3) : pick(), pick(), coordinate(),
                                 coordinate());
                    s.ConcatTransform(m);
                    break;
                }
                case 3:
                    s.FillRect(kRed, {coordinate(), coordinate(), coordinate(), coordinate()});
                    break;
                case 4: {
                    PathP clip(*supplier);
                    clip->AddRect(RectT<float>{coordinate(), coordinate(), coordinate(), coordinate()});
                    s.ClipToPath(*clip, FillType::Winding);
                    break;
                }
                case 5:
                    if (layers.size() < 3 && depth == 0) {
                        // Offsets run from -5 to 24 and sizes from 0 to 19, so the area may be
                        // empty or lie partly or wholly off the surface. Half the time no area is
                        // passed.
                        const RectT<long> area{long(random() % 30) - 5, long(random() % 30) - 5,
                                               long(random() % 20), long(random() % 20)};
                        layers.emplace_back(
                            supplier->MakeLayerSurface(&s, true, random() % 2 ? &area : nullptr));
                    }
                    break;
                case 6:
                    // Drops the newest layer, after which the steps draw on the surface beneath
                    // it.
                    if (!layers.empty() && depth == 0) layers.pop_back();
                    break;
                case 7:
                    s.SetAntiAliasPolicy(static_cast<AntiAliasPolicy>(random() % 3));
                    break;
                default: {
                    PathP path(*supplier);
                    path->MoveTo(PointT<float>{coordinate(), coordinate()});
                    path->AddArc({coordinate(), coordinate()}, pick(), pick(), pick());
                    path->LineTo(PointT<float>{coordinate(), coordinate()});
                    BrushP brush(*supplier, {0, 0, 1, 0.5f});
                    s.FillPath(*brush, *path, FillType::Alternate);
                    (void)s.TrimToVisible({long(random() % 30) - 5, long(random() % 30) - 5, 20, 20});
                }
                }
                // Counts steps that did not throw, among them those that did nothing, such as a
                // restore at depth 0.
                ++completed;
            } catch (int) {
                ++reports;
                for (const auto& report : errors->reports)
                    EXPECT_TRUE(allowed.count(report.messageKey)) << report.messageKey << " " << report.code;
            }
        }
        while (depth-- > 0) (layers.empty() ? *target : *layers.back()).RestoreState();
        // Open states were given back on the top surface just above; only then do the layers go,
        // and target's own stack is counted last.
        layers.clear();
        target->Flush();
        EXPECT_EQ(dynamic_cast<OSSurfaceInterface&>(*target).savedStateCount(), 0u);
    }
    // A run in which each step threw would otherwise pass.
    EXPECT_GT(completed, 0);
    std::cout << completed << " operations completed, " << reports << " reported\n";
}

}  // namespace
