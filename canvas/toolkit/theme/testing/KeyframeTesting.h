#pragma once

#include "canvas_theme/BuiltinThemeKeyframes.h"
#include "canvas_theme/KeyframeThemeEditor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>

namespace zelui::drawbot {
void PrintTo(const ColorRGBA& color, std::ostream* out);
}  // namespace zelui::drawbot

namespace zelui::ui {
void PrintTo(const ThemeKeyframeRecord& record, std::ostream* out);
}  // namespace zelui::ui

namespace zelui::ui::testing {

// Cases that read theme texts through the platform's XML reader, which needs COM
// on the calling thread.
class XmlReaderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

inline ColorRGBA grey(float v, float a = 1) { return {v, v, v, a}; }

// What the canvas does at set-up with the built-in table: clear, then add.
void applyRecords(KeyframeThemeEditor& editor, std::span<const ThemeKeyframeRecord> records);

// A theme text read into the editor through the platform's XML reader, as the
// canvas reads one; the parse's answer (kParseSucceeded or kParseFailed).
int parseThemeText(KeyframeThemeEditor& editor, const std::string& text);

// The document with its entities replaced by their text and the DTD dropped, as
// xmllint writes it: what a reader that defines no internal entities (Wine's)
// can read. Empty when xmllint fails.
std::string expandedByXmllint(const std::string& document);

// A KeyFrame element with its attributes as given, such as R"(name="277" t="0" v="1")".
std::string keyFrame(const std::string& attributes);
// A whole theme text holding the elements.
std::string themeText(const std::string& elements);

}  // namespace zelui::ui::testing
