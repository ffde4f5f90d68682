/*
 * Stores an export's page range as a kind and a text and saves both with its object. Changes go
 * through the setters, which announce them with PreDirty before altering a field.
 */
#include "ExportPageRange.h"

#include "HostImplementations.h"
#include "lintel/CTSUnknown.h"
#include "lintel/IExportPageRange.h"
#include "lintel/ITSStream.h"

namespace lintel {
namespace {

constexpr ImplementationID kExportPageRangeImpl{0x252B};

class ExportPageRange final : public CTSUnknown<IExportPageRange> {
public:
    using CTSUnknown::CTSUnknown;

    void SetRangeKind(std::int32_t kind) override {
        // An equal value returns early, so it does not mark the object as changed.
        if (kind == kind_) return;
        PreDirty();
        kind_ = kind;
    }
    void SetRangeText(TSString text) override {
        if (text == text_) return;
        PreDirty();
        text_ = text;
    }
    std::int32_t GetRangeKind() const override { return kind_; }
    TSString GetRangeText() const override { return text_; }
    void CopyFrom(const IExportPageRange* source) override {
        if (!source) return;
        // Copying through the setters keeps that rule: an identical source dirties nothing.
        SetRangeKind(source->GetRangeKind());
        SetRangeText(source->GetRangeText());
    }

    void ReadWrite(ITSStream* stream, ImplementationID) {
        // The order, kind then text, is the stored layout; swapping them would misread saved data.
        stream->XferInt32(kind_);
        stream->XferString(text_);
    }

private:
    std::int32_t kind_ = 0;
    TSString text_;
};

}  // namespace

void registerExportPageRange(ImplementationTable& implementations) {
    implementations.add(persistentHostImplementation<ExportPageRange>(kExportPageRangeImpl));
}

}  // namespace lintel
