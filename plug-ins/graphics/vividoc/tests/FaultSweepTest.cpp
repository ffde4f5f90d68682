// The fault sweep: for each n, the n-th host allocation, shared buffer or
// string atom fails in a scenario that makes colour spaces, paints, paths from
// a grown segment buffer, dictionaries with info entries, client streams (with
// a copy through a shared buffer), text lists and their paths, texts of real
// glyphs with their text paths, and named instances. Every run ends in empty
// handles or a raised error, and the host's live counts come back to where
// they started.
#include "FontOutlines.h"
#include "GlyphTexts.h"
#include "PlugInClientTesting.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_rov.h"
#include "kiv/kiv_streams.h"
#include "vividoc/ClientCallbacks.h"
#include "vividoc/HostObjects.h"
#include "vividoc/MatrixInfo.h"
#include "vividoc/NamedInstance.h"
#include "vividoc/StreamCopy.h"
#include "vividoc_helpers/TextListGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

using namespace vividoc;

class SinkStream : public KIVClientPositionableStream {
public:
    CKIVError Read(KIVInt32* count, void*, KIVInt32) override {
        *count = 0;
        return {};
    }
    CKIVError Write(const void* buffer, KIVInt32 size) override {
        bytes.insert(bytes.end(), static_cast<const char*>(buffer), static_cast<const char*>(buffer) + size);
        return {};
    }
    CKIVError CreateIndependentlyRewindableStream(KIVContainer*) override { return {}; }
    CKIVError Rewind() override { return {}; }
    CKIVError CreateIndependentlyPositionableStream(KIVContainer*) override { return {}; }
    CKIVError Seek(KIVInt32, KIVInt32) override { return {}; }
    CKIVError Mark(KIVInt32* position) override {
        *position = 0;
        return {};
    }
    std::vector<char> bytes;
};

// Loaded before the sweep, so it counts among the host's starting balances.
KIVContainer sweepFont = nullptr;

// How far the scenario got; a run that failed part-way stops early.
int RunScenario() {
    int steps = 0;
    const CROVColorSpace rgb = NewROVBaseColorSpace(kROVFamilyRGB, false, false, false, false, false);
    if (rgb.empty()) return steps;
    ++steps;
    const float values[] = {0.5f, 0.25f, 1.0f};
    if (NewROVConstantPaint(rgb, values).empty()) return steps;
    ++steps;

    PathSegmentBuffer line;
    line.MoveTo(0, 0);
    for (int i = 1; i < 100; ++i) line.LineTo(float(i), float(i % 5));
    line.ClosePath();
    if (!line.valid()) return steps;
    if (NewROVPathFromSegments(line, 0, false, false, false, false, 2.0f, 0).empty()) return steps;
    ++steps;

    const InfoDictionary info = NewMatrixInfoDictionary({1, 0, 0, 1, 10, 20});
    if (info.empty()) return steps;
    if (!GetInfoEntry(info, kMatrixEntryName)) return steps;
    ++steps;

    KIVContainer source = nullptr;
    if (GetHostTable<kivclient::KIVStreamFactoryRows>()
            ->proc<kivclient::KIVStreamFactoryRows::NewPositionableMemoryStream>()(&source) != nullptr)
        return steps;
    const CKIVSimpleStream from(source, true);
    std::vector<char> bytes(3000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7);
    if (from.proc<kivclient::KIVSimpleStreamRows::Write>()(from.get(), bytes.data(), KIVInt32(bytes.size())))
        return steps;
    if (from.empty()) return steps;
    const CKIVPositionableStream fromStart(source);
    fromStart.rewindable().proc<kivclient::KIVRewindableStreamRows::Rewind>()(source);
    auto* sink = new SinkStream;
    const CKIVPositionableStream to(NewKIVClientStream(sink), true);
    if (to.empty()) return steps;
    if (!CopyStreamContents(from, to.rewindable().simple())) return steps;
    if (sink->bytes != bytes) return -1;
    ++steps;

    const CFZTextList list = NewEmptyFZTextList();
    if (list.empty()) return steps;
    CROVPath outlines;
    if (!TextListToPath(list, nullptr, true, outlines)) return steps;
    ++steps;

    const CFZText glyphs = vividoc_testing::NewGlyphText(sweepFont, 12, {{43, 10, 20}, {74, 20, 20}});
    if (glyphs.empty()) return steps;
    if (NewROVTextPath(glyphs.get(), 0, 0, nullptr, true, false, 0, nullptr).empty()) return steps;
    CROVPath glyphOutlines;
    if (!TextListToPath(NewFZTextList(glyphs), nullptr, false, glyphOutlines)) return steps;
    ++steps;

    int data = 0;
    const KIV_NT_NMT::KIVContainerRef holder(
        KIVHost_NewFloatingContainer("VividocSweepHolder", "VividocSweepInterface", &data, nullptr));
    if (!holder) return steps;
    if (KIVGetNamedInstanceCached(holder.get(), "VividocSweepHolder") != &data) return steps;
    ForgetNamedInstanceCache();
    return ++steps;
}

constexpr int kCompleteScenario = 8;

bool SameBalances(const KIVHostBalances& a, const KIVHostBalances& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class FaultSweep : public vividoc_testing::PlugInClientTest {
protected:
    void SetUp() override {
        PlugInClientTest::SetUp();
        start();
        sweepFont = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
        ASSERT_NE(sweepFont, nullptr);
        ASSERT_EQ(RunScenario(), kCompleteScenario) << "the scenario runs whole without failures";
        KIVHost_Test_Balances(&start_);
    }

    // Fails the n-th call of the point for n = 1, 2, ... until ten runs in a
    // row no longer meet the failure (the scenario makes fewer calls).
    void sweep(KIVHostFailPoint point) {
        int failedRuns = 0;
        int wholeRuns = 0;
        for (int n = 1; n <= 400; ++n) {
            KIVHost_Test_FailNth(point, n);
            int reached = -2;
            try {
                reached = RunScenario();
            } catch (const KIV_NT_NMT::CKIVError&) {
            } catch (const std::bad_alloc&) {}
            KIVHost_Test_FailNth(point, 0);
            ForgetNamedInstanceCache();
            LintelClearKIVErrors();
            ASSERT_NE(reached, -1) << "failure " << n << " corrupted the copied bytes";
            KIVHostBalances now{};
            KIVHost_Test_Balances(&now);
            ASSERT_TRUE(SameBalances(now, start_))
                << "failure " << n << ": containers " << now.containers << "/" << start_.containers
                << ", errors " << now.errorReferences << "/" << start_.errorReferences << ", buffers "
                << now.buffers << "/" << start_.buffers << ", blocks " << now.memoryBlocks << "/"
                << start_.memoryBlocks << ", atoms " << now.atomReferences << "/" << start_.atomReferences;
            if (reached != kCompleteScenario) {
                ++failedRuns;
                wholeRuns = 0;
                continue;
            }
            if (++wholeRuns == 10) {
                EXPECT_GT(failedRuns, 0) << "the scenario never met this failure";
                return;
            }
        }
        ADD_FAILURE() << "the scenario kept failing";
    }

    void stopClients() override {
        vividoc_testing::releaseContainer(sweepFont);
        sweepFont = nullptr;
        PlugInClientTest::stopClients();
    }

    KIVHostBalances start_{};
};

TEST_F(FaultSweep, EveryFailedAllocationEndsCleanly) { sweep(KIVHostFailAlloc); }
TEST_F(FaultSweep, EveryFailedSharedBufferEndsCleanly) { sweep(KIVHostFailNewBuffer); }
TEST_F(FaultSweep, EveryFailedStringAtomEndsCleanly) { sweep(KIVHostFailNewStringAtom); }

}  // namespace
