#pragma once

// The fake reader's element classes: each answers a few getters of its framework class in a
// fixed way that the dump must show, and leaves the others to the framework.
// clang-format off
#include <windows.h>

#include "marvosa/MVG.h"
#include "marvosa/MVStream.h"
// clang-format on

#include <memory>
#include <string>

namespace fake {

// An exception class of the fake's own, derived from nothing.
class GetterError {
public:
    explicit GetterError(int code) : code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// What the publication tells about its import: how the document came in, and what Read saw.
struct ImportFacts {
    std::string input;
    std::string read;
};

// Identifiers the publication refers to.
struct References {
    uint32_t color = 0;
    uint32_t font = 0;
    uint32_t gone = 0;
    uint32_t outside = 0;
};

// Answers one value of every kind the framework has, the framework default against no value,
// references of every sort, a getter that throws, one whose second answer differs and one that
// asks the framework for a value type it does not make.
class Publication : public MVGPublication, public Element {
public:
    // The stream value reads the picture file when one is named, else built-in bytes.
    Publication(ImportFacts facts, References references, const std::string& picture);
    ~Publication() override;

    Value* GetAuthorName() override;
    Value* GetBottomMargin() override;
    Value* GetCreationDateTime() override;
    Value* GetDefaultTabWidth() override;
    Value* GetFileKind() override;
    Value* GetPublicationValue6() override;
    Value* GetPublicationValue8() override;
    Value* GetIsFacingPage() override;
    Value* GetIsFirstPageRight() override;
    Value* GetPublicationValue11() override;
    Value* GetLastPrintedDateTime() override;
    Value* GetLastSavedDateTime() override;
    Value* GetLeftGutter() override;
    Value* GetLeftMargin() override;
    Value* GetPagesPerSpread() override;
    Value* GetPublicationValue17() override;
    Value* GetPublicationValue18() override;
    Value* GetPageHeight() override;
    Value* GetPageKind() override;
    Value* GetPageWidth() override;
    Value* GetPublicationValue22() override;
    Value* GetPublicationValue23() override;
    Value* GetRightMargin() override;
    Value* GetIsReversedSides() override;
    Value* GetStartPageNum() override;
    Value* GetPublicationValue27() override;
    Value* GetPublicationValue28() override;
    Value* GetTopGutter() override;
    Value* GetTopMargin() override;
    Value* GetVerticalAlignment() override;
    Value* GetTypographersQuotes() override;
    Value* GetIsFauxFonts() override;
    Value* GetPublicationValue34() override;

private:
    ImportFacts facts_;
    References references_;
    std::unique_ptr<MVMemXferBytes> bytes_;
    std::unique_ptr<MVStream> stream_;
    int quotesAsked_ = 0;
};

class GeneralPreferences : public MVGGeneralPreferences, public Element {
public:
    GeneralPreferences() : Element(kElementType) {}
    Value* GetAccentForAllCaps() override;  // throws std::runtime_error
    Value* GetAccurateBlends() override;    // none
    Value* GetPreference3() override;
};

class Color : public MVGColor, public Element {
public:
    // A null name answers the framework's null string; a base colour of 0 answers none.
    Color(const char* name, uint32_t baseColor = 0, bool tintThrows = false);
    Value* GetBaseColor() override;
    Value* GetName() override;
    Value* GetTint() override;

private:
    const char* name_;
    uint32_t baseColor_;
    bool tintThrows_;
};

class Font : public MVGFont, public Element {
public:
    Font() : Element(kElementType) {}
    Value* GetName() override;
    Value* GetWritingScript() override;
};

class ColumnPosition : public MVGColumnPosition, public Element {
public:
    ColumnPosition() : Element(kElementType) {}
    Value* GetStartPosition() override;
};

}  // namespace fake
