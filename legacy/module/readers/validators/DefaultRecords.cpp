#include "DefaultRecords.h"

#include "convert/FieldPlan.h"

namespace {

using namespace std::string_view_literals;
using field::set;
using field::u16;

constexpr uint16_t s16(int value) { return static_cast<uint16_t>(value); }

constexpr FieldStep kNone[] = {
    set(0, "None"sv), u16(32, 0x0008), u16(34, 0x0018), u16(36, 2), set(38, "\xFF\xFF\xFF"sv),
};
constexpr FieldStep kRegistration[] = {
    set(0, "Registration"sv), u16(32, 0x0008), u16(34, 0x0008), u16(36, 0),
    u16(38, 0xFFFF),          u16(40, 0xFFFF), u16(42, 0xFFFF), u16(44, 0xFFFF),
};
constexpr FieldStep kPaper[] = {
    set(0, "Paper"sv), u16(32, 0x0018), u16(34, 0x0018), u16(36, 2), set(38, "\xFF\xFF\xFF"sv),
};
constexpr FieldStep kBlack[] = {
    set(0, "Black"sv), u16(32, 0x0508), u16(34, 0x0008), u16(36, 0), u16(44, 0xFFFF),
};
constexpr FieldPlan kColours[] = {kNone, kRegistration, kPaper, kBlack};

constexpr FieldStep kFaceName[] = {set(0, "Arial"sv), u16(86, 0x00A4), u16(88, 0xFFFF)};

// The layer's identifier at 32 and its RID at 42.
constexpr FieldStep kLayer[] = {set(0, "Default"sv), u16(32, 1), u16(42, 1)};

// One column each side over the whole page, 240-twip gutters, no master page
// (RID 0xFFFFFFFB) and the page's RID 1.
constexpr FieldStep kPage[] = {
    u16(0, 0x0029),
    u16(4, 7),
    u16(16, 1),
    u16(18, 1),
    u16(28, 240),
    u16(30, 240),
    u16(32, s16(-11160)),
    u16(34, s16(-1440)),
    u16(116, 1440),
    u16(118, 11160),
    u16(444, 0xFFFB),
    u16(446, 0xFFFF),
    u16(448, s16(-11160)),
    u16(450, s16(-6840)),
    u16(452, s16(-1440)),
    u16(454, 6840),
    u16(456, 1440),
    u16(458, s16(-6840)),
    u16(460, 11160),
    u16(462, 6840),
    u16(468, 1),
};

static_assert(field::fits(kNone, 0, kColourRecordSize) && field::fits(kRegistration, 0, kColourRecordSize) &&
              field::fits(kPaper, 0, kColourRecordSize) && field::fits(kBlack, 0, kColourRecordSize));
static_assert(field::fits(kFaceName, 0, kFaceNameRecordSize));
static_assert(field::fits(kLayer, 0, kLayerRecordSize));
static_assert(field::fits(kPage, 0, kPageRecordSize));
static_assert(std::size(kColours) == kDefaultColourCount);

std::vector<uint8_t> recordOf(FieldPlan plan, uint32_t size) {
    std::vector<uint8_t> record(size);
    writeDefaultRecord(plan, static_cast<uint16_t>(size), record.data());
    return record;
}

}  // namespace

std::vector<uint8_t> default_colours(uint32_t first) {
    std::vector<uint8_t> records;
    for (uint32_t colour = first; colour < kDefaultColourCount; ++colour) {
        const auto record = recordOf(kColours[colour], kColourRecordSize);
        records.insert(records.end(), record.begin(), record.end());
    }
    return records;
}

std::vector<uint8_t> default_face_name() { return recordOf(kFaceName, kFaceNameRecordSize); }

std::vector<uint8_t> default_layer() { return recordOf(kLayer, kLayerRecordSize); }

std::vector<uint8_t> default_page() { return recordOf(kPage, kPageRecordSize); }
