#pragma once

#include "canvas_core/xml/AbstractParseHandler.h"
#include "canvas_theme/KeyframeThemeEditor.h"

#include <set>

namespace zelui::ui {

// Reads a theme text (root element "ThemeColors") into an editor as a document
// parser delivers it. The first KeyFrame of a text for an id replaces the id's
// whole track, later ones add to it; ids the text does not name keep theirs. At
// the end of the document the editor's colours are loaded again at its brightness;
// telling the listeners is left to the caller. Nothing in a text is an error:
// what cannot be read is skipped, and what a parse applied before a fault stays.
class KeyframeThemeParser : public zelcore::xml::AbstractParseHandler {
public:
    explicit KeyframeThemeParser(KeyframeThemeEditor& editor) : editor_(editor) {}

    void StartElement(const std::wstring& name, const zelcore::xml::AttributeMap& attributes) override;
    void EndElement(const std::wstring& name) override;
    void EndDocument() override;

private:
    void startKeyFrame(const zelcore::xml::AttributeMap& attributes);

    KeyframeThemeEditor& editor_;
    // The "t" of the enclosing Theme element, which outranks a KeyFrame's own.
    float themePosition_ = 0;
    bool inTheme_ = false;
    std::set<ColorID> idsSeen_;
};

}  // namespace zelui::ui
