// A capture port with a text port installed above it, and a capture that
// writes down what reaches it: groups by name, paints, shows and span marks.
#pragma once

#include "FontOutlines.h"
#include "GlyphTexts.h"
#include "PlugInClientTesting.h"
#include "QuietCapture.h"
#include "kiv/inspect/kivhost.h"
#include "vividoc/HostObjects.h"
#include "vividoc/InfoDictionary.h"
#include "vividoc_capture/TextConversionPort.h"
#include "vividoc_capture/VividocROVPort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vividoc_testing {

using KIVErrors = kivclient::ErrorProcs<kivclient::SingleThreadedPlugIn>;

class RecordingCapture : public QuietCapture {
public:
    std::vector<std::string> calls;
    // The dictionaries groups came with, kept for reading.
    std::vector<vividoc::InfoDictionary> groupInfo;
    KIVErr fillError = nullptr;  // answered by every fill, a new reference each time

    KIVErr Fill(GState*) override {
        calls.push_back("Fill");
        return fillError ? KIVErrors::addRef(fillError) : nullptr;
    }
    KIVErr Stroke(GState*) override {
        calls.push_back("Stroke");
        return nullptr;
    }
    KIVErr Show(KIVContainer, const float (*)[6], KIVInt32 kind, GState*) override {
        calls.push_back("Show " + std::to_string(kind));
        return nullptr;
    }
    void BeginTextSpan(bool outline, bool) override { calls.push_back(outline ? "Span outline" : "Span"); }
    void EndTextSpan() override { calls.push_back("End span"); }
    void BeginOtherGroup(const char* name, KIVContainer dictionary) override {
        calls.push_back(std::string("Begin ") + name);
        if (dictionary)
            groupInfo.push_back(
                vividoc::InfoDictionary::adopt(vividoc::KIVContainerRef(dictionary).release()));
    }
    void EndOtherGroup(const char* name) override { calls.push_back(std::string("End ") + name); }
};

// Over the binding client alone, or (HostWithClientTest) in a started host
// whose plug-in answers the utilities the rasters need.
template <class Base, bool StartsClient>
class TextPortTestOn : public Base {
protected:
    using Rows = kivclient::ROVPortRows;

    void SetUp() override {
        Base::SetUp();
        if constexpr (StartsClient) this->start();
        capture = vividoc::GraphicsSmartPtr<RecordingCapture>(new RecordingCapture);
        container = vividoc::NewVividocROVPort(capture.get());
        ASSERT_NE(container, nullptr);
        port = vividoc::CROVPort(container);
    }
    void TearDown() override {
        port = vividoc::CROVPort();
        if (container) releaseContainer(container);
        if (capture && capture->fillError) KIVErrors::release(capture->fillError);
        capture = {};
        Base::TearDown();
    }

    bool install(KIVInt32 policy, double scale = 1) {
        return vividoc::InstallTextConversionPort(port, policy, nullptr, scale);
    }
    // A one-text list of the letter's glyph at size 40, its id from fontTools.
    vividoc::CFZTextList letter(char c) {
        const kivhost_testing::FontToolsGlyph glyph = kivhost_testing::fontToolsGlyph(c);
        EXPECT_TRUE(glyph.read) << glyph.failure;
        KIVContainer font = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
        EXPECT_NE(font, nullptr);
        const vividoc::CFZTextList list =
            vividoc::NewFZTextList(NewGlyphText(font, 40, {{glyph.glyphId, 0, 0}}));
        releaseContainer(font);
        return list;
    }
    KIVErr show(const vividoc::CFZTextList& list, KIVInt32 flags, const KIVMatrix* matrix = nullptr) {
        return port.proc<Rows::Show>()(container, list.get(), flags, matrix);
    }
    KIVErr beginGroup(const char* name, KIVContainer dictionary = nullptr) {
        const KIV_NT_NMT::KIVStringAtom atom(name);
        return port.proc<Rows::BeginGroup>()(container, atom.atom(), dictionary);
    }
    KIVErr endGroup(const char* name) {
        const KIV_NT_NMT::KIVStringAtom atom(name);
        return port.proc<Rows::EndGroup>()(container, atom.atom());
    }
    // The id of the answered error, which is given back.
    static KIVInt32 takeErrorId(KIVErr error) {
        const KIVInt32 id = KIVErrors::id(error);
        KIVErrors::release(error);
        return id;
    }

    vividoc::GraphicsSmartPtr<RecordingCapture> capture;
    KIVContainer container = nullptr;
    vividoc::CROVPort port;
};

using TextPortTest = TextPortTestOn<PlugInClientTest, true>;

}  // namespace vividoc_testing
