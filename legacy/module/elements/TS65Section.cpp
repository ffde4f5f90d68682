#include "tsmodule/TS65Section.h"

#include "RecordFields.h"
#include "marvosa/MVString.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/PageNumbering.h"
#include "tsmodule/TS65Support.h"

using namespace record_fields;

namespace {

constexpr uint32_t kFirstPageNumber = 52;
constexpr uint32_t kNumberingStyle = 1266;
constexpr uint32_t kText = 1268;

}  // namespace

Value* TS65Section::GetSectionValue1() { return ValueUtil::CreateValueBool16(fRecord[kText] != 0 ? 1 : 0); }

Value* TS65Section::GetStartPageNumber() {
    return ValueUtil::CreateValueInteger16(static_cast<int16_t>(u16(fRecord, kFirstPageNumber)));
}

// The document keeps no section names; the one section has the name the
// framework shows for an unnamed one.
Value* TS65Section::GetName() { return ValueUtil::CreateValueString(CMVString("Section 1", 0)); }

// The regular pages take the first page's identifier when they are made.
Value* TS65Section::GetStartPage() {
    TS65Support* support = AcquireTS65Support();
    const uint32_t firstPage = *support->ArmFirstValue();
    ReleaseTS65Support();
    return ValueUtil::CreateValueMVID(firstPage, EL::RegularPage);
}

Value* TS65Section::GetPageNumberingStyle() {
    return ValueUtil::CreateValuePageNumberingStyleEnum(tsmodule::PageNumberingStyle(u16(fRecord, kNumberingStyle)));
}

Value* TS65Section::GetSectionValue6() { return nullptr; }
