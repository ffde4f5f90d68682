// The dragged actions on a drag's data object.
#include "BehaviorDragDrop.h"
#include "lintel/CTSUnknown.h"
#include "lintel/ITSStream.h"
#include "shell/RegisterImplementation.h"

namespace {

class BehaviorDragDropData final : public CTSUnknown<IBehaviorDragDropData> {
public:
    using CTSUnknown::CTSUnknown;

    void Clear() override {
        PreDirty();
        // Only the items go; source_ keeps its old handle, and IsEmpty looks at the items alone.
        items_.clear();
    }
    bool16 IsEmpty() const override { return items_.empty() ? kTrue : kFalse; }
    using IBehaviorDragDropData::Set;
    void Set(std::int32_t sourceDataBase, const knobwell::BehaviorDragItem* items,
             std::int32_t count) override {
        PreDirty();
        source_ = sourceDataBase;
        // A null pointer or a count of zero or less gives an empty range, so the old items are
        // dropped and nothing is read through the pointer.
        items_.assign(items, items + (items && count > 0 ? count : 0));
    }
    std::int32_t GetSourceDataBase() const override { return source_; }
    std::int32_t CountItems() const override { return static_cast<std::int32_t>(items_.size()); }
    knobwell::BehaviorDragItem GetItem(std::int32_t index) const override {
        // An index out of range yields number 0 and kInvalidUID instead of reading outside the
        // vector.
        return index >= 0 && index < CountItems() ? items_[index] : knobwell::BehaviorDragItem{};
    }

    void ReadWrite(ITSStream* stream, ImplementationID) {
        // Serves both directions; a failed read empties items_, though source_ may already have
        // been overwritten.
        knobwell::transferBehaviorDragItems(*stream, source_, items_);
    }

private:
    std::int32_t source_ = 0;
    knobwell::BehaviorDragItems items_;
};

}  // namespace

REGISTER_IMPLEMENTATION(BehaviorDragDropData, 0x159CE, true);
