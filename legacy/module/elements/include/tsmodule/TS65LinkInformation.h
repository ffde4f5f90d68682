#pragma once

#include "marvosa/MVG.h"
#include "tsmodule/RecordCopy.h"

#include <windows.h>

// The file a placed picture is linked to, from its link record: what kind of
// file, its date, path and the link's options. Without a link record every
// getter gives no value.
class TS65LinkInformation : public MVGLinkInformation, public Element {
public:
    // Takes the copies; the link record may be null.
    TS65LinkInformation(tsmodule::OwnedBytes object, tsmodule::OwnedBytes link)
        : Element(kElementType), fObject(std::move(object)), fLink(std::move(link)) {}

    Value* GetLinkOption1() override { return flag(304, 0x40); }
    Value* GetFileKind() override;
    Value* GetFileDate() override;
    Value* GetLinkOption2() override { return flag(304, 0x10); }
    Value* GetFileSpec() override;
    Value* GetLinkValue() override;
    Value* GetLinkOption3() override { return flag(304, 0x80); }
    Value* GetLinkInformationValue8() override { return nullptr; }
    Value* GetLinkInformationValue9() override { return nullptr; }
    Value* GetLinkOption5() override { return flag(305, 0x01); }
    Value* GetLinkPercent() override;
    Value* GetLinkInformationValue12() override { return GetLinkOption5(); }
    Value* GetLinkInformationValue13() override { return nullptr; }
    Value* GetLinkOption4() override { return flag(304, 0x20); }

private:
    Value* flag(uint32_t offset, uint8_t bit) const;

    tsmodule::OwnedBytes fObject;
    tsmodule::OwnedBytes fLink;
};

// A PDF page's placing options, 12 bytes in host order.
class TS65PdfLinkOptions : public MVGPdfLinkOptions, public Element {
public:
    explicit TS65PdfLinkOptions(tsmodule::OwnedBytes options)
        : Element(kElementType), fOptions(std::move(options)) {}

    Value* GetPdfValue1() override { return value(0); }
    Value* GetPdfOption1() override { return option(0); }
    Value* GetPdfOption2() override { return option(1); }
    Value* GetPdfOption3() override { return option(2); }
    Value* GetPdfValue2() override { return value(4); }
    Value* GetPdfValue3() override { return value(6); }
    Value* GetPdfValue4() override { return value(8); }
    Value* GetPdfChar1() override { return character(10); }
    Value* GetPdfChar2() override { return character(11); }

private:
    Value* value(uint32_t offset) const;
    Value* option(uint32_t bit) const;
    Value* character(uint32_t offset) const;

    tsmodule::OwnedBytes fOptions;
};

// A movie's options, 26 bytes in host order: the frame it shows.
class TS65QTLinkOptions : public MVGMovieLinkOptions, public Element {
public:
    explicit TS65QTLinkOptions(tsmodule::OwnedBytes options)
        : Element(kElementType), fOptions(std::move(options)) {}

    Value* GetFrameNumber() override;

private:
    tsmodule::OwnedBytes fOptions;
};
