#pragma once

// A dialog that lists the named form fields of a page in some order and lets
// the user reorder them: the list is read when the dialog opens and written
// on OK. What order it is (tab order, say) the derived controller decides.
#include "OrderListElement.h"
#include "lintel/IDataBase.h"
#include "trellis/CDialogController.h"

#include <vector>

namespace knobwell {

class FieldOrderDialogController : public CDialogController {
public:
    using CDialogController::CDialogController;

    void InitializeDialogFields(ITSUnknown* context) override;
    void ApplyDialogFields(ITSUnknown* context, WidgetID widget) override;

protected:
    // The fields in their order; none when there is nothing to order.
    virtual void ReadFieldOrder(ITSUnknown* document, std::vector<FieldOrderRecord>& records) = 0;
    virtual void WriteFieldOrder(ITSUnknown* document, const std::vector<FieldOrderRecord>& records) = 0;

private:
    ITSUnknown* queryDocument() const;

    UIDRef document_;
};

}  // namespace knobwell
