#include "tsmodule/TS65ColorListState.h"

#include "RecordFields.h"
#include "tsmodule/ChildElements.h"
#include "tsmodule/ColorRecord.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/RecordCopy.h"
#include "tsmodule/TS65Color.h"
#include "tsmodule/TS65ColorValues.h"
#include "tsmodule/TS65Support.h"

#include <cstring>
#include <new>

using namespace record_fields;
using namespace color_record;
using tsmodule::OwnedBytes;

namespace {

constexpr char kReadFailure[] = "GetRecord() failed for retrieving the color record";
// The colour entry's models.
constexpr uint16_t kEntryCMYK = 0;
constexpr uint16_t kEntryRGB = tsmodule::kRGBModel;
// A colour whose values are in neither model: it matches no other entry.
constexpr uint16_t kEntryOther = 0xFFFF;

// A child over a copy of one value set of the record.
template <class Values>
void AddValues(Element* color, const uint8_t* record, uint32_t at) {
    OwnedBytes copy = tsmodule::CopyBytes(record + at, Values::kSize, "Failed to copy colour values");
    auto* values = new (std::nothrow) Values(copy.get());
    if (values != nullptr) copy.release();
    tsmodule::AddNewChild(color, values, "Failed to make colour values");
}

// Only the CMYK and RGB values say what the colour looks like.
void AddOwnValues(Element* color, const uint8_t* record) {
    switch (u16(record, kModel)) {
    case kCMYK: AddValues<TS65CMYK>(color, record, kOwnValues); break;
    case kRGB:
    case kRGBToo: AddValues<TS65RGB>(color, record, kOwnValues); break;
    case kHiFi: AddValues<TS65HiFi>(color, record, kOwnValues); break;
    default: break;
    }
}

// The colour as the table objects look it up: CMYK scaled to 8 bits, in the
// order cyan, yellow, magenta, black.
tsmodule::ColourEntry EntryOf(const uint8_t* record, uint32_t element) {
    tsmodule::ColourEntry entry;
    const char* name = reinterpret_cast<const char*>(record);
    entry.name.assign(name, strnlen(name, kNameSize));
    entry.element = element;
    const uint16_t model = u16(record, kModel);
    if (model == kCMYK) {
        entry.model = kEntryCMYK;
        constexpr uint32_t kOrder[] = {0, 4, 2, 6};
        for (uint32_t i = 0; i < 4; ++i)
            entry.components[i] = static_cast<uint16_t>(u16(record, kOwnValues + kOrder[i]) * 255u / 65535u);
    } else if (model == kRGB || model == kRGBToo) {
        entry.model = kEntryRGB;
        for (uint32_t i = 0; i < 3; ++i) entry.components[i] = record[kOwnValues + i];
    } else {
        entry.model = kEntryOther;
    }
    return entry;
}

void SetName(uint8_t* record, const char* name) {
    std::memset(record, 0, kNameSize);
    std::memcpy(record, name, std::strlen(name));
}

}  // namespace

void TS65ColorListState::Init(uint16_t tid) {
    AssertThat(fInitialized == 0, "Init() called twice");
    RequireParameter(tid != kNoTable, "Invalid TID passed in for the color list");
    BeginInit(tid);
    CountRecords("GetNumRecords() failed for retrieving the number of color records");
}

// Tints come last, so the colours they are based on are registered when
// their base is looked up.
Element* TS65ColorListState::CreateElement() {
    RequireInit();
    auto* list = new (std::nothrow) MVGColorList;
    ThrowIfNull(list, "Failed to make the colour list");
    try {
        addColors(list, false);
        addColors(list, true);
    } catch (...) {
        delete list;
        throw;
    }
    return list;
}

void TS65ColorListState::addColors(MVGColorList* list, bool tints) {
    for (uint32_t rix = 0; rix < fCount; ++rix) {
        const uint8_t* record = ReadRecord(rix, kReadFailure);
        if (record == nullptr) continue;
        const uint16_t flags = u16(record, kFlags);
        if ((flags & kLeftOut) != 0 || ((flags & kTint) != 0) != tints) continue;
        const uint32_t element = addColor(list, record, rix, tints);
        if (tints) continue;
        if (rix == 0)
            fSupport->SetSpecialIdentifier(TS65Support::kFirstColor, element);
        else if ((flags & kPaper) != 0)
            fSupport->SetSpecialIdentifier(TS65Support::kPaperColor, element);
    }
}

uint32_t TS65ColorListState::addColor(MVGColorList* list, const uint8_t* record, uint32_t rix, bool tint) {
    OwnedBytes copy = tsmodule::CopyBytes(record, TS65Color::kRecordSize, "Failed to copy a colour record");
    // Whatever a document calls them, these two places hold the registration
    // colour and black in every edition but the Japanese one.
    if (!tint && !fSupport->GetJapaneseFlag()) {
        if (rix == 1) SetName(copy.get(), "Registration");
        if (rix == 3) SetName(copy.get(), "Black");
    }
    const uint8_t* kept = copy.get();
    auto* color = new (std::nothrow) TS65Color(copy.get(), fTID, rix == 0 ? 1 : 0);
    if (color != nullptr) copy.release();
    tsmodule::AddNewChild(list, color, "Failed to make a colour");
    const uint32_t element = color->GetID();
    AddOwnValues(color, kept);
    if (u16(kept, kModel) == kCMYK && u16(kept, kOwnBlack) == 0xFFFF) fSupport->AddColorKey(element);
    AddValues<TS65CMYK>(color, kept, kSecondCMYK);
    AddValues<TS65CMYK>(color, kept, kThirdCMYK);
    AddValues<TS65RGB>(color, kept, kSecondRGB);
    AddValues<TS65RGB>(color, kept, kThirdRGB);
    AddValues<TS65HiFi>(color, kept, kSecondHiFi);
    TID_RIX key;
    key.tid = fTID;
    key.rix = rix;
    fSupport->AddRecordMapping(key, MVID_MVType(element, TS65Color::kElementType));
    fSupport->AddAttributeSet(EntryOf(kept, element));
    return element;
}
