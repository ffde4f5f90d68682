/*
 * Supplies what the keyframe tests share: readable failure output, COM set-up for the XML reader,
 * and two ways to fill an editor, from keyframe records or from a theme text. Small builders put
 * such texts together, and xmllint can expand a document's entities before it is parsed.
 */
#include "testing/KeyframeTesting.h"

#include "canvas_core/xml/DocParserFactory.h"
#include "canvas_theme/KeyframeThemeParser.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/TempDir.h"

#include <objbase.h>

#include <memory>

namespace zelui::drawbot {

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// the type it prints.
void PrintTo(const ColorRGBA& color, std::ostream* out) {
    *out << "(" << color.red << ", " << color.green << ", " << color.blue << ", " << color.alpha << ")";
}

}  // namespace zelui::drawbot

namespace zelui::ui {

void PrintTo(const ThemeKeyframeRecord& r, std::ostream* out) {
    *out << "{" << r.id << ", " << static_cast<unsigned>(r.operation) << ", " << r.position << ", " << r.h
         << ", " << r.s << ", " << r.v << ", " << r.a << ", " << r.hold << "}";
}

}  // namespace zelui::ui

namespace zelui::ui::testing {

// S_FALSE, returned when the thread already has COM in this mode, also passes SUCCEEDED and
// likewise needs its own CoUninitialize.
void XmlReaderTest::SetUp() { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }

void XmlReaderTest::TearDown() { CoUninitialize(); }

void applyRecords(KeyframeThemeEditor& editor, std::span<const ThemeKeyframeRecord> records) {
    for (const auto& record : records) {
        // Clearing uses the id alone; the record's position, colour and hold are ignored.
        if (record.operation == KeyframeOperation::ClearTrack) {
            editor.ClearTrack(record.id);
            continue;
        }
        editor.SetKeyframe(record.id, record.position,
                           {record.h, record.s, record.v, record.a, record.hold != 0});
    }
}

// The handler refers to the editor without owning it, so the editor must live through the parse.
int parseThemeText(KeyframeThemeEditor& editor, const std::string& text) {
    auto parser =
        zelcore::xml::MSXMLParserFactory().CreateParser(std::make_unique<KeyframeThemeParser>(editor));
    return parser->ParseMemory(text);
}

std::string expandedByXmllint(const std::string& document) {
    testing_support::TempDir dir(L"keyframes");
    testing_support::writeFileBytes(dir / L"in.xml", document);
    const auto result = testing_support::runHostTool("xmllint --noent --dropdtd --output " +
                                                     testing_support::hostPath(dir / L"out.xml") + " " +
                                                     testing_support::hostPath(dir / L"in.xml"));
    // A failed run gives the empty string, so callers should check for it before parsing.
    if (result.exitCode != 0) return {};
    return testing_support::readFileBytes(dir / L"out.xml");
}

std::string keyFrame(const std::string& attributes) { return "<KeyFrame " + attributes + "/>"; }

std::string themeText(const std::string& elements) { return "<ThemeColors>" + elements + "</ThemeColors>"; }

}  // namespace zelui::ui::testing
