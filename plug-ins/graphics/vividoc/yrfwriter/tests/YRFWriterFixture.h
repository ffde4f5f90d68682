// A YRF port over a folder of assets in a started host, the graphics state
// its drawing calls are given, and the outside checks of what it wrote.
#pragma once

#include "HostWithClientTest.h"
#include "SettingsTesting.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "vividoc/HostObjects.h"
#include "vividoc_yrf/AssetManager.h"
#include "vividoc_yrfwriter/YRFPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vividoc_testing {

// A closed rectangle path in user space.
inline vividoc::CROVPath Rectangle(float x0, float y0, float x1, float y1) {
    const float points[] = {x0, y0, x1, y0, x1, y1, x0, y1, x0, y0};
    const KIVInt32 ops[] = {kROVPathMove, kROVPathLine, kROVPathLine, kROVPathLine, kROVPathClose};
    return vividoc::NewROVPath(5, points, ops, 0, false, false, false, false, 2.0f, 0);
}

// A constant RGB paint.
inline vividoc::CROVPaint SolidPaint(float red, float green, float blue) {
    const float rgb[3] = {red, green, blue};
    return vividoc::NewROVConstantPaint(vividoc::NewROVBaseColorSpace(1, false, true, false, false, false), rgb);
}

// A state of alpha, blending mode, soft mask, matrix and stroke only; copies are its clones.
class PlainState : public vividoc::VividocPort::MutableGState {
public:
    using CROVGStatePort = vividoc::CROVGStatePort;
    using CROVPaint = vividoc::CROVPaint;
    using CROVPath = vividoc::CROVPath;
    using CROVColorSpace = vividoc::CROVColorSpace;
    using CROVImage = vividoc::CROVImage;

    explicit PlainState(float alpha = 1.0f, KIVInt32 blend = 0) : alpha_(alpha), blend_(blend) {}

    CROVGStatePort GetPort() const override { return {}; }
    CROVPaint GetColorServer(float (*matrix)[6], KIVInt32* flags) override {
        return answer(color_, colorMatrix_, matrix, flags);
    }
    CROVPaint GetAlphaServer(float (*matrix)[6], KIVInt32* flags) override {
        return answer(mask_, maskMatrix_, matrix, flags);
    }
    void GetMatrix(float (*out)[6]) override { std::copy(matrix_, matrix_ + 6, *out); }
    CROVPath GetPath() override { return path_; }
    CROVPath GetClip() override { return clip_; }
    float GetAlpha(bool*) override { return alpha_; }
    KIVInt32 GetBlendingMode() override { return blend_; }
    bool GetOverPrint() override { return false; }
    void GetStrokeParams(vividoc::StrokeParams* out, bool*) override {
        *out = stroke_;
        out->dash = dash_.empty() ? nullptr : dash_.data();
    }
    GState* Clone() override { return new PlainState(*this); }
    bool IsTracing() const override { return false; }
    void Indent() override {}
    void Outdent() override {}
    void Write(const char*, ...) override {}
    void DumpPaint(const CROVPaint*) override {}
    void DumpPath(const CROVPath*) override {}
    void DumpColorSpace(const CROVColorSpace*) override {}
    void DumpImage(const CROVImage*) override {}
    void SetColorServer(const CROVPaint* paint, const float (*matrix)[6], KIVInt32) override {
        color_ = paint ? *paint : CROVPaint();
        keepMatrix(colorMatrix_, matrix);
    }
    void SetAlphaServer(const CROVPaint* paint, const float (*matrix)[6], KIVInt32) override {
        mask_ = paint ? *paint : CROVPaint();
        keepMatrix(maskMatrix_, matrix);
    }
    void SetMatrix(const float (*m)[6]) override { std::copy(*m, *m + 6, matrix_); }
    void SetPath(const CROVPath* path) override { path_ = path ? *path : CROVPath(); }
    void SetClip(const CROVPath* path) override { clip_ = path ? *path : CROVPath(); }
    void SetAlpha(float alpha, bool) override { alpha_ = alpha; }
    void SetBlendingMode(KIVInt32 mode) override { blend_ = mode; }
    void SetOverPrint(bool) override {}
    void SetStrokeParams(const vividoc::StrokeParams* params, bool) override {
        stroke_ = *params;
        dash_.assign(params->dash, params->dash + (params->dash ? params->dashCount : 0));
    }

private:
    static CROVPaint answer(const CROVPaint& paint, const float (&kept)[6], float (*matrix)[6], KIVInt32* flags) {
        if (matrix) std::copy(kept, kept + 6, *matrix);
        if (flags) *flags = 0;
        return paint;
    }
    static void keepMatrix(float (&kept)[6], const float (*matrix)[6]) {
        const float identity[6] = {1, 0, 0, 1, 0, 0};
        std::copy(matrix ? *matrix : identity, (matrix ? *matrix : identity) + 6, kept);
    }

    float alpha_;
    KIVInt32 blend_;
    CROVPaint color_, mask_;
    CROVPath path_, clip_;
    float matrix_[6] = {1, 0, 0, 1, 0, 0};
    float colorMatrix_[6] = {1, 0, 0, 1, 0, 0};
    float maskMatrix_[6] = {1, 0, 0, 1, 0, 0};
    vividoc::StrokeParams stroke_{1.0f, 0, 0, 10.0f, 0, nullptr, 0.0f};
    std::vector<float> dash_;
};

// A python prelude: the folder (sys.argv[1]), the namespace and every symbol file the main document includes, parsed.
inline constexpr const char kIncludedSymbols[] = R"(
import os, re, sys, urllib.parse, xml.etree.ElementTree as ET
folder = sys.argv[1]
ns = '{urn:brivane:yrf:document}'
def included_symbols():
    root = ET.parse(folder + '/DOMDocument.xml').getroot()
    for include in root.iter(ns + 'Include'):
        parts = [urllib.parse.unquote(p, encoding='latin-1') for p in include.get('href').split('/')]
        yield ET.parse(os.path.join(folder, *parts)).getroot()
)";

class YRFWriterTest : public HostWithClientTest {
protected:
    void SetUp() override {
        HostWithClientTest::SetUp();
        openExport();
    }
    // A new export into the folder, emptied first, with a port of no settings.
    void openExport() {
        port_ = {};
        main_ = {};
        manager_ = {};
        std::filesystem::remove_all(folder_ / L"LIBRARY");
        std::filesystem::remove(folder_ / L"DOMDocument.xml");
        BVFile file;
        file.SetTString((folder_ / L"DOMDocument.xml").c_str());
        manager_ = vividoc::NewDirectoryAssetManager(file, TSString(L"LIBRARY"), {});
        ASSERT_TRUE(manager_);
        const auto xml = utils<IXMLUtils>();
        ASSERT_TRUE(xml);
        const InterfacePtr<IXMLOutStream> writer(
            xml->CreateXMLOutStream(manager_->GetDocumentStream(), kXMLEncodingUTF8, 1));
        ASSERT_TRUE(writer);
        main_ = vividoc::GraphicsSmartPtr<vividoc::XMLContext>(new vividoc::XMLContext(writer.get()));
        port_ = vividoc::NewYRFPort(main_.get(), nullptr, manager_.get());
        ASSERT_TRUE(port_);
    }
    void stopClients() override {
        port_ = {};
        main_ = {};
        manager_ = {};
        HostWithClientTest::stopClients();
    }

    // Drops the port and the main context and finishes the assets.
    void finish() {
        port_ = {};
        main_ = {};
        ASSERT_EQ(manager_->Finish(), 0);
    }
    // The failed export's end: every later call answers the error, the assets
    // are given up and no main document is left.
    void expectFailedExport(std::int32_t code) {
        EXPECT_EQ(errorCode(port_->Fill(&state_)), code);
        EXPECT_EQ(errorCode(port_->EndPage(&state_)), code);
        EXPECT_EQ(errorCode(port_->EndDocument()), code);
        port_ = {};
        main_ = {};
        manager_->Abort();
        EXPECT_EQ(document().find("DOMDocument"), std::string::npos) << document();
    }
    // The host code of an error the port answered (0 for none); the reference is let go.
    static std::int32_t errorCode(KIVErr error) {
        const KIV_NT_NMT::CKIVError held(error);
        return kivclient::ErrorProcs<kivclient::SingleThreadedPlugIn>::id(held.handle());
    }
    static void expectNoError(KIVErr error) {
        const KIV_NT_NMT::CKIVError held(error);
        EXPECT_EQ(held.handle(), nullptr) << held.what();
    }
    KIVErr beginPage(bool layer = false) {
        const KIVInt32 bounds[4] = {0, 0, 612, 792};
        return port_->BeginPage(nullptr, &bounds, &state_, layer ? 1 : 0);
    }
    std::string document() const { return testing_support::readFileBytes(folder_ / L"DOMDocument.xml"); }
    std::string symbol(const std::wstring& name) const {
        return testing_support::readFileBytes(folder_ / L"LIBRARY" / (name + L".xml"));
    }
    // xmllint on the main document and every symbol file.
    void expectWellFormed() const {
        const auto check = testing_support::runHostTool(
            "cd " + testing_support::hostPath(folder_.path()) + " && xmllint --noout DOMDocument.xml && { ! test -d LIBRARY || find LIBRARY -name '*.xml' -exec xmllint --noout {} +; }");
        EXPECT_EQ(check.exitCode, 0) << check.output;
    }
    // Ends the page and the document, checks every file with xmllint and
    // answers what the python program prints about the folder (sys.argv[1]).
    std::string endAndRead(const std::string& program) {
        expectNoError(port_->EndPage(&state_));
        EXPECT_EQ(port_->GetContextCount(), 0u);
        expectNoError(port_->EndDocument());
        finish();
        expectWellFormed();
        const auto result = testing_support::runPython(program, {testing_support::hostPath(folder_.path())});
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return result.output;
    }
    // A python program over the folder (sys.argv[1]); it prints what it finds wrong.
    void expectPython(const std::string& program) const {
        const auto result = testing_support::runPython(program, {testing_support::hostPath(folder_.path())});
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(result.output, "") << program;
    }

    testing_support::TempDir folder_;
    vividoc::GraphicsSmartPtr<vividoc::AssetManager> manager_;
    vividoc::GraphicsSmartPtr<vividoc::XMLContext> main_;
    vividoc::GraphicsSmartPtr<vividoc::YRFPort> port_;
    PlainState state_;
};

}  // namespace vividoc_testing
