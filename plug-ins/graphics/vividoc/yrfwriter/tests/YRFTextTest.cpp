// Text shown into the YRF port, drawn by the host's painter through the
// capture's port: live static text by the text policy, the paint and the
// clip, outlines for what cannot be live text, bitmaps for paints the format
// cannot fill text with, the path data of small outlined text, and texts no
// well-formed document may be broken by, judged by xmllint and python.
#include "YRFWriterFixture.h"

#include "FontOutlines.h"
#include "FontToolsGlyphIds.h"
#include "GlyphTexts.h"
#include "PlugInClientTesting.h"
#include "hostdoc/DocumentReader.h"
#include "hostdoc/PagePainter.h"
#include "kiv/inspect/kivhost.h"
#include "support/TestDepth.h"
#include "vividoc/HostObjects.h"
#include "vividoc_capture/TextConversionPort.h"
#include "vividoc_capture/VividocROVPort.h"
#include "vividoc_settings/IYRFExportPreferences.h"
#include "vividoc_settings/VividocIDs.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <random>
#include <sstream>

namespace {

using namespace vividoc;
using vividoc_testing::PlainState;

// What the symbol files hold, one fact a line: element counts, the runs'
// attributes, the static texts' characters (JSON) and the outlines' path data.
constexpr const char kSummary[] = R"(
import json, re
counts = {}
colors, kerns, orientations, characters, data = [], [], [], [], []
for root in included_symbols():
    for e in root.iter():
        t = e.tag.split('}')[-1]
        counts[t] = counts.get(t, 0) + 1
        if t == 'DOMStaticText': orientations.append(e.get('orientation') or '-')
        if t == 'DOMTextAttrs': colors.append(e.get('fillColor')); kerns.append(e.get('autoKern'))
        if t == 'characters': characters.append(e.text or '')
        if t == 'Path': data.append(e.get('data'))
print('static', counts.get('DOMStaticText', 0), 'shapes', counts.get('DOMShape', 0),
      'fills', counts.get('BitmapFill', 0), 'instances', counts.get('DOMBitmapInstance', 0))
print('colors', *colors)
print('kerns', *kerns)
print('orientations', *orientations)
print('characters', json.dumps(''.join(characters)))
print('open', sum(1 for d in data if 'z' not in d))
decimals = [len(m) for d in data for m in re.findall(r'\.(\d+)', d)]
print('decimals', max(decimals) if decimals else 0, 'cubic', any('C' in d for d in data),
      'quadratic', any('Q' in d for d in data))
)";

struct Summary {
    std::string counts, colors, kerns, orientations, characters;
    int open = 0;
    std::string curves;
};

Summary ParseSummary(const std::string& output) {
    Summary summary;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = line.substr(0, line.find(' '));
        const std::string rest = line.size() > key.size() ? line.substr(key.size() + 1) : "";
        if (key == "static") summary.counts = line;
        if (key == "colors") summary.colors = rest;
        if (key == "kerns") summary.kerns = rest;
        if (key == "orientations") summary.orientations = rest;
        if (key == "characters") summary.characters = rest;
        if (key == "open") summary.open = std::stoi(rest);
        if (key == "decimals") summary.curves = line;
    }
    return summary;
}

std::string Counts(int statics, int shapes, int fills, int instances) {
    return "static " + std::to_string(statics) + " shapes " + std::to_string(shapes) + " fills " +
           std::to_string(fills) + " instances " + std::to_string(instances);
}

constexpr const char kInside[] = "M 0 0 L 300 0 L 300 300 L 0 300 Z";
constexpr const char kCutting[] = "M 0 0 L 30 0 L 30 300 L 0 300 Z";
constexpr const char kOutside[] = "M 200 200 L 250 200 L 250 250 L 200 250 Z";

class YRFText : public vividoc_testing::YRFWriterTest {
protected:
    void stopClients() override {
        port_ = {};
        preferences_ = {};
        YRFWriterTest::stopClients();
    }
    // A port whose export asks for the text policy.
    void usePolicy(std::int32_t policy) {
        preferences_ = vividoc_testing::create<IYRFExportPreferences>(kSetYRFSessionPrefsCmdBoss);
        ASSERT_TRUE(preferences_);
        preferences_->SetTextExportPolicy(policy);
        port_ = NewYRFPort(main_.get(), preferences_.get(), manager_.get());
        ASSERT_TRUE(port_);
    }
    // A page of the items drawn by the painter through the capture's port
    // (with shows made outlines first when vectorize is set) into the YRF
    // port; the page is ended and what was written summed up.
    Summary draw(const std::string& items, const std::string& fonts = "", bool vectorize = false) {
        return ParseSummary(drawAndRead(items, kSummary, fonts, vectorize));
    }
    // The same, with the symbol files read by the python program given.
    std::string drawAndRead(const std::string& items, const std::string& program, const std::string& fonts = "",
                            bool vectorize = false) {
        const std::string text = std::string(R"({"hostdoc": 1, "fonts": {"Sans": {"file": ")") +
                                 vividoc_testing::kLiberationSansHostPath + R"(", "face": "Liberation Sans"})" +
                                 fonts + R"(},
  "paints": {"Black": {"rgb": [0, 0, 0]}, "Half": {"rgba": [0.5, 0, 0, 0]},
             "Ramp": {"axial": {"from": [0, 0], "to": [200, 0], "stops": [[1, 0, 0, 1], [0, 0, 1, 1]]}},
             "Glow": {"radial": {"from": [30, 90], "to": [30, 90], "r0": 0, "r1": 40}}},
  "pages": [{"uid": 1, "bounds": [0, 0, 300, 300], "items": [)" + items + "]}]}";
        hostdoc::Document document;
        hostdoc::DocumentError problem;
        EXPECT_TRUE(hostdoc::readDocument(text, "text.json", document, problem)) << problem.text() << "\n" << text;
        EXPECT_EQ(errorCode(beginPage()), 0);
        const KIVContainer port = NewVividocROVPort(port_.get());
        EXPECT_NE(port, nullptr);
        if (vectorize) {
            CROVPort handle(port);
            EXPECT_TRUE(InstallTextConversionPort(handle, kTextPolicyVectorize, nullptr, 1));
        }
        hostdoc::PainterOptions options;
        options.initial = {1, 0, 0, 1, 0, 0};
        const CKIVError drawn(hostdoc::DrawPage(acquire(), port, document, 0, options));
        vividoc_testing::releaseContainer(port);
        return endAndRead(std::string(vividoc_testing::kIncludedSymbols) + program);
    }
    static std::string Text(const std::string& characters, const std::string& more = "") {
        return R"({"uid": 2, "text": ")" + characters + R"(", "font": "Sans", "size": 20, "at": [20, 100])" + more +
               "}";
    }

    InterfacePtr<IYRFExportPreferences> preferences_;
};

TEST_F(YRFText, PoliciesWriteLiveTextNothingOrClosedOutlines) {
    struct Case {
        std::int32_t policy;
        bool live, outlined;
    };
    for (const Case c : {Case{kTextPolicyLive, true, false}, Case{kTextPolicyRasterize, false, false},
                         Case{kTextPolicyVectorize, false, true}}) {
        SCOPED_TRACE(c.policy);
        openExport();
        usePolicy(c.policy);
        const Summary written = draw(Text("Hello", R"(, "fill": "Black")"));
        EXPECT_EQ(written.counts.substr(0, 9), c.live ? "static 1 " : "static 0 ") << written.counts;
        EXPECT_EQ(written.counts.find("shapes 0") == std::string::npos, c.outlined) << written.counts;
        EXPECT_EQ(written.open, 0);
        EXPECT_EQ(written.characters, c.live ? "\"Hello\"" : "\"\"");
    }
}

TEST_F(YRFText, BlackTextInsideTheClipIsAStaticTextPerRunInItsFillColour) {
    const Summary written = draw(Text("Hello", R"(, "fill": "Black", "clip": ")" + std::string(kInside) + "\""));
    EXPECT_EQ(written.counts, Counts(1, 0, 0, 0));
    EXPECT_EQ(written.colors, "#000000");
    EXPECT_EQ(written.kerns, "false");
    EXPECT_EQ(written.orientations, "-");
    EXPECT_EQ(written.characters, "\"Hello\"");
}

// The run's colour carries the paint's alpha (the host takes it first); the state's is the blend
// symbol's when one carries it, so it is not applied twice.
TEST_F(YRFText, ARunsAlphaIsThePaintsAndTheStatesOnce) {
    struct Case {
        const char* what;
        const char* more;
        const char* colors;
    };
    const Case cases[] = {
        {"paint at half", R"(, "fill": "Half")", "#0000007F"},
        {"state at half", R"(, "fill": "Black", "alpha": 0.5)", "#000000"},
        {"both at half", R"(, "fill": "Half", "alpha": 0.5)", "#0000007F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openExport();
        const Summary written = draw(Text("Hi", c.more));
        EXPECT_EQ(written.counts, Counts(1, 0, 0, 0));
        EXPECT_EQ(written.colors, c.colors);
    }
}

TEST_F(YRFText, VerticalTextCarriesItsOrientationOnEveryRun) {
    const Summary written = draw(Text("tate", R"(, "fill": "Black", "vertical": true)"));
    EXPECT_EQ(written.orientations.substr(0, 22), "vertical left to right") << written.counts;
    EXPECT_EQ(written.orientations.find('-'), std::string::npos);
    EXPECT_EQ(written.characters, "\"tate\"");
}

// The ink of outlined text: the bounds of every path's points.
constexpr const char kInk[] = R"(
xs, ys = [], []
for root in included_symbols():
    for e in root.iter(ns + 'Path'):
        n = [float(v) for v in re.findall(r'-?\d+(?:\.\d+)?(?:e[-+]?\d+)?', e.get('data'))]
        xs += n[0::2]; ys += n[1::2]
print(min(xs), min(ys), max(xs), max(ys))
)";

// Each static text against the ink (given as ink = (x0, y0, x1, y1)): whether
// its matrix mirrors the text, and whether the ink, taken back into the text's
// own box, lies between the box's top and one font size below it, from its
// left edge on.
constexpr const char kTextBoxes[] = R"(
for root in included_symbols():
    for text in root.iter(ns + 'DOMStaticText'):
        m = text.find(ns + 'matrix/' + ns + 'Matrix')
        a, b, c, d, tx, ty = (float(m.get(k, v)) for k, v in zip('a b c d tx ty'.split(), (1, 0, 0, 1, 0, 0)))
        size = float(text.find('.//' + ns + 'DOMTextAttrs').get('size'))
        det = a * d - b * c
        local = [((d * (x - tx) - c * (y - ty)) / det, (a * (y - ty) - b * (x - tx)) / det)
                 for x in (ink[0], ink[2]) for y in (ink[1], ink[3])]
        top, bottom = min(p[1] for p in local), max(p[1] for p in local)
        start = min(p[0] for p in local)
        inside = top >= -0.5 and bottom <= size + 0.5 and start >= -0.5
        print('mirrored' if det < 0 else 'upright', 'inside' if inside else 'outside',
              'top', round(top, 1), 'bottom', round(bottom, 1), 'start', round(start, 1))
)";

// The font's outlines rise from the baseline while a static text's box runs
// down from its top, so a run's matrix must not carry the text's own flip:
// live text stands upright over the ink the same text has when outlined, on
// a plain page, a scaled one and turned a quarter.
TEST_F(YRFText, LiveTextStandsWhereItsOutlinesDo) {
    struct Case {
        const char* what;
        const char* matrix;
    };
    const Case cases[] = {
        {"plain", ""},
        {"scaled", R"(, "matrix": [1.5, 0, 0, 1.5, 0, 0])"},
        {"a quarter turn", R"(, "matrix": [0, 1, -1, 0, 250, 0])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string item = Text("Hello", std::string(R"(, "fill": "Black")") + c.matrix);
        openExport();
        usePolicy(kTextPolicyVectorize);
        std::string ink = drawAndRead(item, kInk);
        while (!ink.empty() && std::isspace(static_cast<unsigned char>(ink.back()))) ink.pop_back();
        std::replace(ink.begin(), ink.end(), ' ', ',');
        openExport();
        const std::string boxes = drawAndRead(item, "ink = (" + ink + ")\n" + kTextBoxes);
        EXPECT_EQ(boxes.substr(0, 15), "upright inside ") << "ink " << ink << ": " << boxes;
        EXPECT_EQ(std::count(boxes.begin(), boxes.end(), '\n'), 1) << boxes;
    }
}

TEST_F(YRFText, TextTheFormatCannotShowLiveIsOutlined) {
    struct Case {
        const char* what;
        std::string more;
        bool inSpan;
        int fills;  // the gradient is filled as a bitmap
    };
    const Case cases[] = {
        {"partly clipped", R"(, "fill": "Black", "clip": ")" + std::string(kCutting) + "\"", false, 0},
        {"in an outline span", R"(, "fill": "Black")", true, 0},
        {"a gradient", R"(, "fill": "Ramp")", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openExport();
        if (c.inSpan) port_->BeginTextSpan(true, false);
        const Summary written = draw(Text("Hi", c.more));
        EXPECT_EQ(written.counts.substr(0, 9), "static 0 ") << written.counts;
        EXPECT_EQ(written.counts.find("shapes 0"), std::string::npos) << written.counts;
        EXPECT_NE(written.counts.find("fills " + std::to_string(c.fills)), std::string::npos) << written.counts;
        EXPECT_EQ(written.open, 0);
    }
}

TEST_F(YRFText, ClipOutsideTheTextWritesNothing) {
    const Summary written = draw(Text("Hi", R"(, "fill": "Black", "clip": ")" + std::string(kOutside) + "\""));
    EXPECT_EQ(written.counts, Counts(0, 0, 0, 0));
}

// A radial paint's text is rendered: cut by the clip as a bitmap-filled
// shape, placed whole inside it or without one, and nothing outside it.
TEST_F(YRFText, RadialTextIsABitmapByTheClip) {
    struct Case {
        const char* what;
        const char* clip;
        std::string counts;
    };
    const Case cases[] = {
        {"no clip", nullptr, Counts(0, 0, 0, 1)},
        {"inside the clip", kInside, Counts(0, 0, 0, 1)},
        {"cut by the clip", kCutting, Counts(0, 1, 1, 0)},
        {"outside the clip", kOutside, Counts(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openExport();
        std::string more = R"(, "fill": "Glow")";
        if (c.clip) more += R"(, "clip": ")" + std::string(c.clip) + "\"";
        EXPECT_EQ(draw(Text("Hi", more)).counts, c.counts);
    }
}

// The ligature cannot be live text: the runs are cut around it and it is
// written as an outline of its own.
TEST_F(YRFText, GlyphsTheRunsLeaveOutAreOutlinedSeparately) {
    const std::vector<unsigned> ids = vividoc_testing::FontToolsIds({U'a', U'b'});
    ASSERT_EQ(ids.size(), 3u);
    std::ostringstream item;
    item << R"({"uid": 2, "text": "afib", "font": "Sans", "size": 20, "fill": "Black", "at": [20, 100], "glyphs": [)"
         << "[" << ids[0] << ", 0, 0, [0]], [" << ids[2] << ", 11.12, 0, [1, 2]], [" << ids[1]
         << ", 22.24, 0, [3]]]}";
    const Summary written = draw(item.str());
    EXPECT_EQ(written.counts, Counts(2, 1, 0, 0));
    EXPECT_EQ(written.characters, "\"ab\"");
    EXPECT_EQ(written.open, 0);
}

// Small outlined text keeps two decimals and cubic curves; larger text the
// drawing's three decimals and quadratics: by the text's own scale for a
// show outlined by the port, by the group's matrix for text made outlines
// before it.
TEST_F(YRFText, SmallOutlinedTextHasTwoDecimalsAndCubics) {
    struct Case {
        const char* what;
        bool vectorizedBefore;
        int size;
        const char* curves;
    };
    const Case cases[] = {
        {"outlined by the port at 12", false, 12, "decimals 2 cubic True quadratic False"},
        {"outlined by the port at 24", false, 24, "decimals 3 cubic False quadratic True"},
        {"in a vector-text group at 12", true, 12, "decimals 2 cubic True quadratic False"},
        {"in a vector-text group at 24", true, 24, "decimals 3 cubic False quadratic True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openExport();
        usePolicy(c.vectorizedBefore ? kTextPolicyLive : kTextPolicyVectorize);
        const std::string item = R"({"uid": 2, "text": "Sop", "font": "Sans", "size": )" + std::to_string(c.size) +
                                 R"(, "at": [20.3, 100.7], "fill": "Black"})";
        const Summary written = draw(item, "", c.vectorizedBefore);
        EXPECT_EQ(written.counts.substr(0, 9), "static 0 ") << written.counts;
        EXPECT_EQ(written.curves, c.curves);
    }
}

// Texts no document may be broken by: each is live text whose characters read
// back as they were, or outlines; the document stays well formed.
TEST_F(YRFText, HostileTextsKeepTheDocumentWellFormed) {
    struct Case {
        const char* what;
        std::string item;
        std::string fonts;
        const char* characters;  // null: outlined
    };
    std::string many;
    for (int i = 0; i < 10000; ++i) many += char('a' + i % 26);
    const std::vector<unsigned> ids = vividoc_testing::FontToolsIds({U'a', U'b', U'c'});
    ASSERT_EQ(ids.size(), 4u);
    std::ostringstream composite;
    composite << R"({"uid": 2, "text": "abc", "font": "Pair", "size": 20, "at": [20, 100], "fill": "Black", "glyphs": [)"
              << "[" << ids[0] << ", 0, 0, [0]], [" << ids[1] << ", 11.12, 0, [1]], [" << ((1u << 16) | ids[2])
              << ", 22.24, 0, [2]]]}";
    const std::string pair =
        R"(, "Pair": {"psName": "Pair", "composite": [{"font": "Sans"}, {"font": "Sans", "matrix": [0.5, 0, 0, 0.5, 0, 0]}]})";
    const std::string refusing =
        R"(, "Refusing": {"file": ")" + std::string(vividoc_testing::kLiberationSansHostPath) +
        R"(", "face": "Liberation Sans", "descriptor": 131074})";
    const Case cases[] = {
        {"markup characters", Text("a<b&c>\\\"d", R"(, "fill": "Black")"), "", "\"a<b&c>\\\"d\""},
        {"an astral character", Text("x\xF0\x9F\x98\x80y", R"(, "fill": "Black")"), "", nullptr},
        {"a control character", Text("a\\u0001b", R"(, "fill": "Black")"), "", "\"\""},
        {"ten thousand glyphs", R"({"uid": 2, "text": ")" + many + R"(", "font": "Sans", "size": 1, "fill": "Black"})",
         "", nullptr},
        {"a composite font, its half-size component outlined", composite.str(), pair, "\"ab\""},
        {"a font refused as live text",
         R"({"uid": 2, "text": "no", "font": "Refusing", "size": 20, "at": [20, 100], "fill": "Black"})", refusing,
         "\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openExport();
        const Summary written = draw(c.item, c.fonts);
        if (c.characters) {
            EXPECT_EQ(written.characters, c.characters) << written.counts;
        }
        if (written.counts.substr(0, 9) == "static 0 ") {
            EXPECT_EQ(written.counts.find("shapes 0"), std::string::npos) << "neither live nor outlined";
        }
        if (std::string(c.what) == "ten thousand glyphs" && written.counts.substr(0, 9) != "static 0 ") {
            EXPECT_EQ(written.characters, "\"" + many + "\"");
        }
        EXPECT_EQ(written.open, 0);
    }
}

// Damaged texts shown straight to the port: glyph records cut short, ids
// past a composite's components, UTF-16 with lone surrogates, controls and
// markup, character maps that run anywhere, empty lists. The port answers no
// error for any of them, and the document stays well formed.
TEST_F(YRFText, DamagedTextsLeaveAWellFormedDocument) {
    KIVContainer plain = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
    ASSERT_NE(plain, nullptr);
    const KIVHostFontComponent parts[2] = {{plain, {1, 0, 0, 1, 0, 0}, nullptr, 0, 0},
                                           {plain, {0.5f, 0, 0, 0.5f, 0, 0}, nullptr, 0, 0}};
    KIVContainer composite = KIVHost_NewCompositeFont("Pair", parts, 2);
    ASSERT_NE(composite, nullptr);
    std::mt19937 random(20261216);
    const auto bytes = [&](const std::vector<std::uint8_t>& data) {
        const auto buffer = KIV_NT_NMT::KIVSharedBufferRef::adopt(
            KIV_NT_NMT::NewKIVSharedBuffer(KIVUInt32(data.size()), nullptr, nullptr, 0));
        if (buffer.data() && !data.empty()) std::memcpy(buffer.data(), data.data(), data.size());
        return buffer;
    };
    const std::uint16_t hostile[] = {u'<', u'&', u'>', u'"', 0x0001, 0x001F, 0xD800, 0xDC00, 0xFFFE, u'\r'};
    const float black[3] = {0, 0, 0};
    const CROVPaint ink = NewROVConstantPaint(NewROVBaseColorSpace(1, false, true, false, false, false), black);
    const float identity[6] = {1, 0, 0, 1, 0, 0};
    state_.SetColorServer(&ink, &identity, 0);
    expectNoError(beginPage());
    int shown = 0;
    const int kRounds = testing_support::testDepth(150, 1500);
    for (int round = 0; round < kRounds; ++round) {
        const bool isComposite = random() % 3 == 0;
        const std::size_t glyphCount = random() % 8;
        std::vector<std::uint8_t> glyphs;
        float x = 0;
        for (std::size_t g = 0; g < glyphCount; ++g) {
            const std::uint32_t id = (36 + random() % 60) | (isComposite ? (random() % 2) << 16 : 0);
            x += float(random() % 20);
            const float y = 0;
            const auto* at = reinterpret_cast<const std::uint8_t*>(&id);
            glyphs.insert(glyphs.end(), at, at + 4);
            glyphs.insert(glyphs.end(), reinterpret_cast<const std::uint8_t*>(&x),
                          reinterpret_cast<const std::uint8_t*>(&x) + 4);
            glyphs.insert(glyphs.end(), reinterpret_cast<const std::uint8_t*>(&y),
                          reinterpret_cast<const std::uint8_t*>(&y) + 4);
        }
        if (random() % 5 == 0 && !glyphs.empty()) glyphs.resize(glyphs.size() - 1 - random() % 11 % glyphs.size());
        std::vector<std::uint8_t> utf16;
        for (std::size_t u = 0; u < glyphCount; ++u) {
            const std::uint16_t unit = random() % 3 == 0 ? hostile[random() % std::size(hostile)]
                                                          : std::uint16_t(0x20 + random() % 0x5F);
            utf16.push_back(std::uint8_t(unit)), utf16.push_back(std::uint8_t(unit >> 8));
        }
        // A map of one character a glyph, now and then damaged.
        std::vector<std::uint8_t> map;
        for (std::size_t g = 0; g <= glyphCount; ++g) {
            const std::int32_t offset = random() % 7 == 0 ? std::int32_t(random() % 40) - 5 : std::int32_t(2 * g);
            const auto* at = reinterpret_cast<const std::uint8_t*>(&offset);
            map.insert(map.end(), at, at + 4);
        }
        const auto glyphBuffer = bytes(glyphs), textBuffer = bytes(utf16), mapBuffer = bytes(map);
        const float size = float(6 + random() % 30);
        const KIVMatrix matrix{size, 0, 0, -size, 10, float(20 + random() % 250)};
        CFZTextList list;
        try {
            list = glyphCount == 0 ? NewEmptyFZTextList()
                                   : NewFZTextList(NewFZText(isComposite ? composite : plain, &matrix,
                                                             glyphBuffer.handle(), nullptr, KIVUInt8(random() % 2),
                                                             nullptr, 0, 0, 0, 0, 2, textBuffer.handle(),
                                                             mapBuffer.handle(), 0));
        } catch (...) {
            continue;  // the host would not make it
        }
        if (list.empty()) continue;
        ++shown;
        const CKIVError answered(port_->Show(list.get(), nullptr, 1, &state_));
        if (answered.handle() == nullptr) continue;
        // Should a text still be refused, the export fails cleanly and the next one starts afresh.
        ADD_FAILURE() << "round " << round << ": " << answered.what();
        expectFailedExport(errorCode(port_->GetError()));
        openExport();
        state_.SetColorServer(&ink, &identity, 0);
        expectNoError(beginPage());
    }
    EXPECT_GT(shown, 50);
    const Summary written = ParseSummary(endAndRead(std::string(vividoc_testing::kIncludedSymbols) + kSummary));
    EXPECT_NE(written.counts, Counts(0, 0, 0, 0)) << "some texts were written";
    vividoc_testing::releaseContainer(composite);
    vividoc_testing::releaseContainer(plain);
    state_.SetColorServer(nullptr, &identity, 0);  // the fixture's state outlives the host
}

// A glyph of a component the composite font does not have: the font engine
// refuses to measure or outline it, and its error fails the export cleanly.
TEST_F(YRFText, AnErrorOfTheFontEngineBecomesThePortsError) {
    KIVContainer plain = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
    ASSERT_NE(plain, nullptr);
    const KIVHostFontComponent parts[1] = {{plain, {1, 0, 0, 1, 0, 0}, nullptr, 0, 0}};
    KIVContainer composite = KIVHost_NewCompositeFont("One", parts, 1);
    ASSERT_NE(composite, nullptr);
    const float black[3] = {0, 0, 0};
    const CROVPaint ink = NewROVConstantPaint(NewROVBaseColorSpace(1, false, true, false, false, false), black);
    const float identity[6] = {1, 0, 0, 1, 0, 0};
    state_.SetColorServer(&ink, &identity, 0);
    expectNoError(beginPage());
    {
        const CFZTextList list = NewFZTextList(vividoc_testing::NewGlyphText(composite, 20, {{(2u << 16) | 40u, 10, 50}}));
        ASSERT_FALSE(list.empty());
        const std::int32_t code = errorCode(port_->Show(list.get(), nullptr, 1, &state_));
        EXPECT_NE(code, 0);
        expectFailedExport(code);
    }
    vividoc_testing::releaseContainer(composite);
    vividoc_testing::releaseContainer(plain);
    state_.SetColorServer(nullptr, &identity, 0);
}

TEST_F(YRFText, AShowWithoutAStateIsRefused) {
    expectNoError(beginPage());
    const CFZTextList list = NewEmptyFZTextList();
    EXPECT_EQ(errorCode(port_->Show(list.get(), nullptr, 1, nullptr)), 0x20501);
}

}  // namespace
