/*
 * Holds an index topic's two lists of texts and answers each as a newly built string list.
 */
#include "tsmodule/TS65IndexTopic.h"

#include "marvosa/ValueUtil.h"
#include "tsmodule/RecordText.h"

#include <utility>

namespace {

// Adds the texts in their stored order. Each length is passed explicitly, so it does not depend on
// a terminator.
Value* listOf(const TS65IndexTopic::Texts& texts) {
    ValueStringList* list = ValueUtil::CreateValueStringList();
    for (const tsmodule::ModuleString& text : texts)
        list->Add(CMVString(text.c_str(), static_cast<uint32_t>(text.size()), tsmodule::kRecordTextScript));
    return list;
}

}  // namespace

TS65IndexTopic::TS65IndexTopic(Texts flagged, Texts topics)
    : Element(kElementType), fFlagged(std::move(flagged)), fTopics(std::move(topics)) {}

Value* TS65IndexTopic::GetFlaggedTexts() { return listOf(fFlagged); }
Value* TS65IndexTopic::GetTopicTexts() { return listOf(fTopics); }
