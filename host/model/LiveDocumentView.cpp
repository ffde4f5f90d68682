// The painter's read-only view over a live document, handed to the host side
// through the model's exports.
#include "ModelGeometry.h"
#include "ModelPart.h"
#include "hostdoc/DocumentView.h"
#include "lintel/inspect/ModelControl.h"

namespace model {
namespace {

// Keeps nothing but the database pointer and finds the store again on each call, so edits and undo
// show at once. Without a store the methods answer their values for nothing found: 0, -1, false or
// an empty string.
class LiveDocumentView final : public hostdoc::DocumentView {
public:
    explicit LiveDocumentView(IDataBase* database) : database_(database) {}

    std::int32_t PageCount() const override {
        const ModelState* state = current();
        return state ? static_cast<std::int32_t>(state->pageOrder().size()) : 0;
    }
    // 0 stands for no page, whether the index is negative, past the end or the store is missing.
    std::uint32_t PageUID(std::int32_t index) const override {
        const ModelState* state = current();
        if (!state || index < 0) return 0;
        const auto order = state->pageOrder();
        return static_cast<std::size_t>(index) < order.size() ? order[static_cast<std::size_t>(index)].Get()
                                                              : 0;
    }
    // Goes through PageUID, so an index means the same page in both calls. On false the caller's
    // rectangle is left as it was.
    bool PageBounds(std::int32_t index, hostdoc::Rect* bounds) const override {
        const ModelState* state = current();
        const PageRecord* page = state ? state->page(UID(PageUID(index))) : nullptr;
        if (!page || !bounds) return false;
        *bounds = page->bounds;
        return true;
    }
    // -1 says that the parent is neither a page nor an item; 0 is a known parent without children.
    std::int32_t ChildCount(std::uint32_t parent) const override {
        const std::vector<UID>* list = children(parent);
        return list ? static_cast<std::int32_t>(list->size()) : -1;
    }
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    std::uint32_t ChildAt(std::uint32_t parent, std::int32_t index) const override {
        const std::vector<UID>* list = children(parent);
        return list && index >= 0 && static_cast<std::size_t>(index) < list->size()
                   ? (*list)[static_cast<std::size_t>(index)].Get()
                   : 0;
    }
    std::int32_t Kind(std::uint32_t uid) const override {
        const ItemRecord* item = itemOf(uid);
        return item ? static_cast<std::int32_t>(item->item.kind) : -1;
    }
    // The matrix is written just on success, so a caller has to check the result before using it.
    bool InnerToParent(std::uint32_t uid, hostdoc::Matrix* matrix) const override {
        const ItemRecord* item = itemOf(uid);
        if (!item || !matrix) return false;
        *matrix = item->item.matrix;
        return true;
    }
    bool InnerBounds(std::uint32_t uid, hostdoc::Rect* bounds) const override {
        const ItemRecord* item = itemOf(uid);
        if (!item || !bounds) return false;
        *bounds = item->item.box;
        return true;
    }
    // The pointer leads into the item's own string, so copy the text if it must outlast a change
    // to the document.
    const char* FillPaint(std::uint32_t uid) const override {
        const ItemRecord* item = itemOf(uid);
        return item ? item->item.fill.c_str() : "";
    }
    const char* StrokePaint(std::uint32_t uid) const override {
        const ItemRecord* item = itemOf(uid);
        return item ? item->item.stroke.c_str() : "";
    }
    double StrokeWidth(std::uint32_t uid) const override {
        const ItemRecord* item = itemOf(uid);
        return item ? item->item.strokeWidth : 0;
    }

private:
    const ModelState* current() const {
        DocumentStore* store = storeOf(database_);
        return store ? &store->state() : nullptr;
    }
    const ItemRecord* itemOf(std::uint32_t uid) const {
        const ModelState* state = current();
        return state ? state->item(UID(uid)) : nullptr;
    }
    // One lookup serves both kinds of parent, pages first. The list belongs to the state and is
    // not copied, so finish with it before the document changes.
    const std::vector<UID>* children(std::uint32_t parent) const {
        const ModelState* state = current();
        if (!state) return nullptr;
        if (const PageRecord* page = state->page(UID(parent))) return &page->items;
        if (const ItemRecord* item = state->item(UID(parent))) return &item->children;
        return nullptr;
    }

    // Borrowed, not owned: closing the view leaves the database open.
    IDataBase* database_;
};

}  // namespace
}  // namespace model

// The caller owns the view and hands it back through BrivaneModelCloseView, so that it is freed by
// the module that allocated it.
extern "C" __declspec(dllexport) hostdoc::DocumentView* BrivaneModelOpenView(IDataBase* database) {
    return database ? new model::LiveDocumentView(database) : nullptr;
}

// Takes just views made by BrivaneModelOpenView, because the cast assumes their class. Null does
// nothing.
extern "C" __declspec(dllexport) void BrivaneModelCloseView(hostdoc::DocumentView* view) {
    delete static_cast<model::LiveDocumentView*>(view);
}

extern "C" __declspec(dllexport) const char* BrivaneModelDescriptionText(IDataBase* database,
                                                                       const char** fileName) {
    const model::DocumentStore* store = database ? model::storeOf(database) : nullptr;
    // The file name is optional. It is set even without a store, to an empty string, so the caller
    // never reads an unset pointer.
    if (fileName) *fileName = store ? store->descriptionFile().c_str() : "";
    return store ? store->descriptionText().c_str() : "";
}

// Turns a UID of the description into the one the database gave the built object. Without a
// database or a store the answer is 0.
extern "C" __declspec(dllexport) std::uint32_t BrivaneModelBuiltUID(IDataBase* database, std::uint32_t described) {
    const model::DocumentStore* store = database ? model::storeOf(database) : nullptr;
    return store ? store->built(described).Get() : 0;
}
