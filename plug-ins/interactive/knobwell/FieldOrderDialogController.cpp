/*
 * Lists the front document's named form fields when the dialog opens and turns the rows back into
 * records when it is applied. The derived controller supplies both ends: ReadFieldOrder gives the
 * records and WriteFieldOrder takes them. The two steps share document_, noted on initialising, so
 * applying writes to the document that was listed even if another has since come to the front.
 * Initialising must therefore run first.
 */
#include "FieldOrderDialogController.h"

#include "FormFieldUIUtils.h"
#include "OrderListIDs.h"
#include "lintel/CreateObject.h"
#include "lintel/IButtons.h"
#include "lintel/IDocument.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"

namespace knobwell {
namespace {

// A missing layout utility, document or database all end in an empty reference, which
// queryDocument later answers with null.
UIDRef frontDocument() {
    const InterfacePtr<ILayoutUtils> layout(
        static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(ILayoutUtils::kDefaultIID)));
    const InterfacePtr<ITSUnknown> root(layout ? layout->QueryFrontDocument() : nullptr);
    IDataBase* database = root ? GetDataBase(root.get()) : nullptr;
    return database ? UIDRef{database, database->GetUID(root.get())} : UIDRef{};
}

}  // namespace

ITSUnknown* FieldOrderDialogController::queryDocument() const {
    if (!document_.database) return nullptr;
    return static_cast<ITSUnknown*>(document_.database->Instantiate(document_.uid, IDocument::kDefaultIID));
}

void FieldOrderDialogController::InitializeDialogFields(ITSUnknown*) {
    ITSUnknown* found = FindDialogWidget(kOrderList);
    const InterfacePtr<IListControlData> data(found, IListControlData::kDefaultIID);
    const InterfacePtr<IListBoxController> list(found, IListBoxController::kDefaultIID);
    // The cast relies on the widget's list data holding OrderListElement rows.
    auto* rows = static_cast<IListControlDataOf<OrderListElement>*>(data.get());
    // Cleared even when there is no document, so rows of an earlier opening do not stay.
    if (rows) rows->Clear(kTrue);
    document_ = frontDocument();
    if (const InterfacePtr<ITSUnknown> document(queryDocument()); document && rows) {
        std::vector<FieldOrderRecord> records;
        ReadFieldOrder(document.get(), records);
        for (const FieldOrderRecord& record : records) {
            TSString name = GetFormFieldName(document_.database, record.field);
            name.SetTranslatable(kFalse);  // a field's name is shown as it is
            // Only fields with a name are listed; OK keeps the others in place.
            if (!name.IsEmpty())
                rows->Add({record.spread, record.page, record.field, name}, IListControlData::kEnd);
        }
    }
    if (list) list->DeselectAll(kTrue, kTrue);
    const InterfacePtr<IPanelControlData> panel(Boss(), IPanelControlData::kDefaultIID);
    // No row is selected at this point, so there is nothing to move yet.
    EnableWidgetByID(panel.get(), kFalse, kMoveUpButton);
    EnableWidgetByID(panel.get(), kFalse, kMoveDownButton);
}

void FieldOrderDialogController::ApplyDialogFields(ITSUnknown*, WidgetID) {
    const InterfacePtr<IListControlData> data(FindDialogWidget(kOrderList), IListControlData::kDefaultIID);
    const auto* rows = static_cast<const IListControlDataOf<OrderListElement>*>(data.get());
    std::vector<FieldOrderRecord> records;
    // The rows from top to bottom are the new order. The name is dropped, as it was only for
    // showing.
    for (std::int32_t row = 0; rows && row < rows->Length(); ++row) {
        const OrderListElement element = rows->Get(row);
        records.push_back({element.spread, element.page, element.field});
    }
    if (const InterfacePtr<ITSUnknown> document(queryDocument()); document)
        WriteFieldOrder(document.get(), records);
}

}  // namespace knobwell
