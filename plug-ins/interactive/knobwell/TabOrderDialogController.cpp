// The Set Tab Order dialog: the named fields of the front view's page in tab
// order, written back with the form-field plug-in's set-tab-order command.
#include "FieldOrderDialogController.h"
#include "TabOrderPositions.h"
#include "lintel/CmdUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ICommand.h"
#include "lintel/ILayoutControlData.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"

namespace {

using namespace knobwell;

// The tab order is kept with the spread and read from there. No database gives a null pointer,
// which fieldsOfPage takes as a page without fields.
InterfacePtr<ITabOrderData> queryTabOrder(IDataBase* database, UID spread) {
    return InterfacePtr<ITabOrderData>(
        database ? static_cast<ITabOrderData*>(database->Instantiate(spread, ITabOrderData::kDefaultIID))
                 : nullptr);
}

// Reading remembers the spread and page of the front view, and writing uses those rather than
// asking the view again. So the order goes to the page that was listed, even if another is in
// front by then. Until a read has found a page, both UIDs are invalid and writing does nothing.
class TabOrderDialogController final : public FieldOrderDialogController {
public:
    using FieldOrderDialogController::FieldOrderDialogController;

protected:
    void ReadFieldOrder(ITSUnknown* document, std::vector<FieldOrderRecord>& records) override {
        records.clear();
        const InterfacePtr<ILayoutUtils> layout(
            static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(ILayoutUtils::kDefaultIID)));
        const InterfacePtr<ITSUnknown> view(layout ? layout->QueryFrontView() : nullptr);
        const InterfacePtr<ILayoutControlData> place(view, UseDefaultIID());
        if (!place) return;
        spread_ = place->GetSpreadRef().uid;
        page_ = place->GetPage();
        if (spread_ == kInvalidUID || page_ == kInvalidUID) return;
        // The page's own order is the order of the records, and each carries the same spread and
        // page.
        for (const UID field : fieldsOfPage(GetDataBase(document)))
            records.push_back({spread_, page_, field});
    }

    void WriteFieldOrder(ITSUnknown* document, const std::vector<FieldOrderRecord>& records) override {
        IDataBase* database = document ? GetDataBase(document) : nullptr;
        if (!database || spread_ == kInvalidUID || page_ == kInvalidUID) return;
        std::vector<UID> listed;
        for (const FieldOrderRecord& record : records) listed.push_back(record.field);
        // The page's fields are read again instead of being rebuilt from the records, so a field
        // missing from the records keeps its position and one since removed from the page is not
        // written back.
        const std::vector<UID> fields = MergeListedIntoPageOrder(fieldsOfPage(database), listed);
        const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kSetTabOrderCmdBoss));
        const InterfacePtr<ISetTabOrderCmdData> data(command, UseDefaultIID());
        if (!data) return;
        // The command data gets a bare pointer into fields, which lives until the end of this
        // method and so through ProcessCommand below.
        data->Set(UIDRef{database, database->GetUID(document)}, spread_, page_, fields.data(),
                  static_cast<std::int32_t>(fields.size()));
        // The dialog reports no failure; a refused order leaves the old one,
        // and the user's next command is not refused for it.
        if (CmdUtils::ProcessCommand(command.get()) != kSuccess) TSSetGlobalErrorCode(kSuccess);
    }

private:
    std::vector<UID> fieldsOfPage(IDataBase* database) const {
        std::vector<UID> fields;
        const auto order = queryTabOrder(database, spread_);
        // A null order fails the test at once and leaves the list empty.
        for (std::int32_t n = 0; order && n < order->CountFields(page_); ++n)
            fields.push_back(order->GetNthField(page_, n));
        return fields;
    }

    // Set by ReadFieldOrder and used by WriteFieldOrder through fieldsOfPage.
    UID spread_ = kInvalidUID;
    UID page_ = kInvalidUID;
};

}  // namespace

REGISTER_IMPLEMENTATION(TabOrderDialogController, 0x14665, false);
