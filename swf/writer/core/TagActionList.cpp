/*
 * Keeps owned action records in order and writes them back to back, closed by a zero byte. Actions
 * taken from a script are cloned, so the script keeps its own.
 */
#include "swf/TagActionList.h"

#include "swf/OutOfMemory.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfScript.h"

namespace swf {

void TagActionList::Append(std::unique_ptr<TagActionRecord> record) {
    ReportingOutOfMemory(this, [&] { records_.push_back(std::move(record)); });
}

void TagActionList::AppendClones(const SwfScript& script) {
    for (const auto& action : script.actions()) {
        // Write calls each record without a null check, so a null clone is dropped here.
        if (auto clone = ReportingOutOfMemory(this, [&] { return action->Clone(); }))
            Append(std::move(clone));
    }
}

void TagActionList::Write(SwfBitWriter& writer) {
    for (auto& record : records_) record->Write(writer);
    writer.WriteByte(0);  // end of actions
}

}  // namespace swf
