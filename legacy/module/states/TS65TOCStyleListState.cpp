/*
 * Builds the table of contents style list from the paragraph styles marked in the support. Init
 * must run once before CreateElement; it takes a use of the support, which the destructor gives
 * back. The list holds at most one style, with one entry per marked paragraph style.
 */
#include "tsmodule/TS65TOCStyleListState.h"

#include "tsmodule/ChildElements.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/TS65Support.h"
#include "tsmodule/TS65TOCStyle.h"

#include <new>

namespace {

constexpr char kNoElement[] = "Failed to make the table of contents styles";

}  // namespace

TS65TOCStyleListState::~TS65TOCStyleListState() {
    if (fSupport != nullptr) ReleaseTS65Support();
}

void TS65TOCStyleListState::Init() {
    AssertThat(fInitialized == 0, "Init() called twice");
    fInitialized = 1;
    fSupport = AcquireTS65Support();
    ThrowIfNull(fSupport, "NULL pointer returned from TS65Support!");
}

Element* TS65TOCStyleListState::CreateElement() {
    AssertThat(fInitialized, "Init() not called");
    tsmodule::ElementHold<MVGTOCStyleList> styles(new (std::nothrow) MVGTOCStyleList);
    ThrowIfNull(styles.get(), kNoElement);
    const auto& marked = fSupport->GetTOCStyles();
    // With nothing marked the list goes out empty and the support is given no style identifier.
    if (marked.empty()) return styles.release();
    auto* style = tsmodule::AddNewChild(styles.get(), new (std::nothrow) TS65TOCStyle, kNoElement);
    auto* entries = tsmodule::AddNewChild(style, new (std::nothrow) MVGTOCEntryList, kNoElement);
    for (const uint32_t paragraphStyle : marked)
        tsmodule::AddNewChild(entries, new (std::nothrow) TS65TOCEntry(paragraphStyle), kNoElement);
    // Set only after the last entry is in, so a throw while building leaves the identifier
    // untouched.
    fSupport->SetTOCStyleIdentifier(style->GetID());
    return styles.release();
}
