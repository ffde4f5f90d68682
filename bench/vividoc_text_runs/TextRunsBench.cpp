// SplitTextRuns inside a started host over texts of 1,000 and 10,000 glyphs
// (100,000 too with --long) of the test font (a jump every 50 glyphs, an "fi"
// ligature drawn on its own every 200), against fetching every glyph's
// advance from the session's host font instance, in the same run.
// usage: vividoc_text_runs_bench [--quick | --long]   (--quick: 1,000 glyphs, one round, no verdict, for the test run)
#include "FontOutlines.h"
#include "benchsupport/BenchReport.h"
#include "harness/HostSession.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_base.h"
#include "kivclient/KIV_NT_NMT.h"
#include "lintel/IHostFonts.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "vividoc/HostObjects.h"
#include "vividoc_textruns/SplitTextRuns.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vividoc;
using Clock = std::chrono::steady_clock;
// Used for both the text's matrix and the host font instance, so the glyph positions and the
// measured advances refer to one size.
constexpr float kSize = 12;

struct GlyphIds {
    KIVUInt32 letters[26] = {}, ligature = 0;
};

// Returns a new shared buffer holding a copy of the bytes. When the buffer offers no data pointer
// the copy is skipped and the reference is returned as it is. The length is narrowed to KIVUInt32,
// so it has to fit in that type.
KIV_NT_NMT::KIVSharedBufferRef SharedCopy(const void* data, std::size_t bytes) {
    const auto buffer = KIV_NT_NMT::KIVSharedBufferRef::adopt(
        KIV_NT_NMT::NewKIVSharedBuffer(KIVUInt32(bytes), nullptr, nullptr, 0));
    if (buffer.data()) std::memcpy(buffer.data(), data, bytes);
    return buffer;
}

// The glyphs set at their advances, a gap of 3 after every 50th.
CFZTextList MakeText(KIVContainer font, const IHostFontInstance& instance, const GlyphIds& ids, std::size_t count,
                     std::vector<KIVUInt32>& glyphs) {
    // These records are handed over as raw bytes, so the order and types of the fields are part of
    // the format and must not be rearranged.
    struct Record {
        KIVUInt32 id;
        float x, y;
    };
    std::vector<Record> records;
    std::vector<std::int32_t> map;
    std::vector<char16_t> utf16;
    float x = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Indexes 199, 399 and so on become ligatures, five in 1,000 glyphs; the others cycle
        // through a to z.
        const bool ligature = i % 200 == 199;
        const KIVUInt32 id = ligature ? ids.ligature : ids.letters[i % 26];
        records.push_back({id, x, 0});
        glyphs.push_back(id);
        // Each glyph adds a count of its characters and then the byte offset of each one in the
        // UTF-16 text. The first letter gives 1, 0 and the second 1, 2, while the ligature at
        // index 199 gives 2, 398, 400.
        map.push_back(ligature ? 2 : 1);
        for (const char16_t c : ligature ? std::u16string(u"fi") : std::u16string(1, char16_t(u'a' + i % 26))) {
            map.push_back(std::int32_t(utf16.size() * 2));
            utf16.push_back(c);
        }
        double ax = 0, ay = 0;
        instance.GetAdvance(id, ax, ay);
        // The gap moves the glyph after it. Index 199 also meets this condition, so each ligature
        // is followed by a gap too.
        x += float(ax) + (i % 50 == 49 ? 3 : 0);
    }
    const auto glyphBuffer = SharedCopy(records.data(), records.size() * sizeof(Record));
    const auto textBuffer = SharedCopy(utf16.data(), utf16.size() * 2);
    const auto mapBuffer = SharedCopy(map.data(), map.size() * 4);
    const KIVMatrix matrix{kSize, 0, 0, kSize, 0, 0};
    return NewFZTextList(NewFZText(font, &matrix, glyphBuffer.handle(), nullptr, 0, nullptr, 0, 0, 0, 0, 2,
                                   textBuffer.handle(), mapBuffer.handle(), 0));
}

// The context is the caller's counter, and a null result reports success for the glyphs handed
// over.
KIVErr KIV_CALL CountAlone(void* context, KIVContainer) {
    ++*static_cast<std::size_t*>(context);
    return nullptr;
}

// Gives the best round's time divided by the glyph count, so 50,000 ns over 1,000 glyphs is 50, or
// -1 if a split fails. runs is left with the last round's number of text lists.
double SplitNanosecondsPerGlyph(const CFZTextList& list, std::size_t count, int rounds, std::size_t& runs) {
    double best = 1e30;
    for (int round = 0; round < rounds; ++round) {
        std::size_t alone = 0;
        TextRunRequest request;
        request.textList = list.get();
        // The request holds a plain pointer to alone, so the counter has to outlive the
        // SplitTextRuns call. Request and lists are made anew each round, before the clock starts,
        // so no round begins with earlier output.
        request.fallback = {&alone, &CountAlone};
        TextRunLists lists;
        const auto start = Clock::now();
        if (!SplitTextRuns(request, lists)) return -1;
        best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - start).count());
        runs = lists.text.size();
    }
    return best / double(count);
}

double AdvanceNanosecondsPerGlyph(const IHostFontInstance& instance, const std::vector<KIVUInt32>& glyphs,
                                  int rounds) {
    double best = 1e30, sum = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        for (const KIVUInt32 glyph : glyphs) {
            double ax = 0, ay = 0;
            instance.GetAdvance(glyph, ax, ay);
            // The sum is tested after the loops so that the advances count as used and the
            // optimiser has less freedom to drop the work being timed.
            sum += ax;
        }
        best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    }
    return sum >= 0 ? best / double(glyphs.size()) : -1;
}

int Bench(bool quick, bool long_, KIVContainer font) {
    const int rounds = quick ? 1 : 9;
    const InterfacePtr<IHostFontService> fonts(GetExecutionContextSession(), kHostFontServiceIID);
    const IHostFont* hostFont = fonts ? fonts->GetHostFont(font) : nullptr;
    // A missing font service or host font leads to a null instance, so the single check below
    // covers all three steps. The unique_ptr owns the instance for the whole benchmark.
    const std::unique_ptr<IHostFontInstance> instance(
        hostFont ? fonts->NewFontInstance(*hostFont, {kSize, 0, 0, kSize, 0, 0}) : nullptr);
    if (!instance) {
        std::fprintf(stderr, "the host font instance could not be made\n");
        return 1;
    }
    GlyphIds ids;
    for (int c = 0; c < 26; ++c) ids.letters[c] = instance->GetGlyph(char32_t(U'a' + c));
    // U+FB01 is the Unicode character for the "fi" ligature.
    ids.ligature = instance->GetGlyph(0xFB01);
    std::vector<std::size_t> sizes{1000, 10000};
    if (long_) sizes.push_back(100000);
    if (quick) sizes = {1000};
    double fastest = 1e30, slowest = 0;
    for (const std::size_t count : sizes) {
        std::vector<KIVUInt32> glyphs;
        const CFZTextList list = MakeText(font, *instance, ids, count, glyphs);
        std::size_t runs = 0;
        const double split = SplitNanosecondsPerGlyph(list, count, rounds, runs);
        const double advance = AdvanceNanosecondsPerGlyph(*instance, glyphs, rounds);
        // An advance time of zero is refused as well, because it is the divisor of the ratio
        // below.
        if (split < 0 || advance <= 0) {
            std::fprintf(stderr, "%zu glyphs: the text could not be split\n", count);
            return 1;
        }
        fastest = std::min(fastest, split);
        slowest = std::max(slowest, split);
        std::printf("%6zu glyphs, %zu runs: SplitTextRuns %.1f ns/glyph, host advances %.1f ns/glyph\n", count, runs,
                    split, advance);
        if (quick) continue;
        const std::string figure = "SplitTextRuns against host advances, " + std::to_string(count) + " glyphs";
        bench::reportRatio("vividoc_text_runs", figure.c_str(), split / advance, bench::atMost(3));
    }
    // Compares the cost per glyph across the sizes to show whether it grows with the length: 40
    // and 50 ns give 1.25, within the limit, while quadratic work would come out near 10 for a
    // text ten times longer.
    if (!quick)
        bench::reportRatio("vividoc_text_runs", "time per glyph, slowest size over fastest", slowest / fastest,
                           bench::atMost(1.5));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const bool long_ = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    if (KIV_NT_NMT::StartKIVClient(KIVHost_GetAcquireProc()) != 1) {
        std::fprintf(stderr, "the binding client could not start\n");
        return 1;
    }
    KIVContainer font = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
    // Stays 1 when the font does not load, so that case ends as a failure without starting a
    // session.
    int result = 1;
    if (font) {
        // Bench never receives this object but looks up the current session itself, so it has to
        // be alive during the call. The block ends it before the font is released and the client
        // stopped.
        harness::HostSession session{std::vector<std::filesystem::path>{}};
        result = Bench(quick, long_, font);
    }
    if (font)
        reinterpret_cast<KIVReleaseContainerProc>(
            KIVHost_GetAcquireProc()("KIVContainerInterface", "Release", "KIVReleaseContainerProc"))(font);
    KIV_NT_NMT::StopKIVClient();
    return result;
}
