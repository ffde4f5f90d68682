#pragma once

#include "DocumentStore.h"
#include "lintel/IDataBase.h"
#include "lintel/InterfacePtr.h"

namespace model {

// The document store of a database, or null (a database without one, or none).
DocumentStore* storeOf(IDataBase* database);

// The base of the model's implementations: the object finds its database, its
// UID and the document's current content. An object its document no longer
// holds (undone, or never made) finds no record and answers "not found".
template <class I>
class ModelPart : public CTSUnknown<I> {
public:
    using CTSUnknown<I>::CTSUnknown;

protected:
    // Asked anew each time: a document that closes takes its database with it,
    // while a holder of this object may keep it alive.
    IDataBase* database() const { return GetDataBase(this->Boss()); }
    UID uid() const {
        IDataBase* found = database();
        return found ? found->GetUID(this->Boss()) : kInvalidUID;
    }
    DocumentStore* store() const { return storeOf(database()); }
    // The current content; null when the object is in no document.
    const ModelState* content() const {
        DocumentStore* found = store();
        return found ? &found->state() : nullptr;
    }
};

}  // namespace model
