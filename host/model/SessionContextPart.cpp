// The session's active context: the front layout view and the document in
// front, and its subject, which tells when either changes. The document is
// the one the front view's selection lies in; the view is the stand-in's one
// layout view until another (or none) is brought to the front.
#include "ActiveSelection.h"
#include "ModelRegistration.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CreateObject.h"
#include "lintel/ISession.h"
#include "lintel/ISessionContext.h"
#include "lintel/ids.h"

namespace model {

namespace {

constexpr ClassID kSessionContextSubjectBoss{0xFF0148};
constexpr ImplementationID kSessionContextImpl{0xFF03F9};

class SessionContext final : public CTSUnknown<ISessionContext> {
public:
    using CTSUnknown::CTSUnknown;

    ITSUnknown* QueryContextView() override {
        if (chosen_) return view_ ? view_->QueryInterface(kBossIID) : nullptr;
        const auto selection = activeSelection();
        return selection ? selection->QueryInterface(kBossIID) : nullptr;
    }
    IDataBase* GetContextDocument() override {
        const auto selection = activeSelection();
        return selection ? selection->Document() : nullptr;
    }
    ISubject* QueryContextSubject() override {
        if (!subject_) subject_.reset(CreateObject<ISubject>(kSessionContextSubjectBoss));
        return subject_ ? static_cast<ISubject*>(subject_->QueryInterface(kSubjectIID)) : nullptr;
    }
    void SetContextView(ITSUnknown* view) override {
        const InterfacePtr<ITSUnknown> before(QueryContextView());
        view_.reset(view ? view->QueryInterface(kBossIID) : nullptr);
        chosen_ = true;
        if (before.get() != view_.get()) Tell(kFrontViewChangedMessage);
    }

    void Tell(MessageID change) {
        const InterfacePtr<ISubject> subject(QueryContextSubject());
        if (subject) subject->Change(change, kSessionContextIID);
    }

private:
    bool chosen_ = false;
    InterfacePtr<ITSUnknown> view_;
    InterfacePtr<ISubject> subject_;
};

}  // namespace

void tellFrontDocumentChanged() {
    const InterfacePtr<ISessionContext> context(GetExecutionContextSession(), kSessionContextIID);
    if (context) static_cast<SessionContext*>(context.get())->Tell(kFrontDocumentChangedMessage);
}

bool registerSessionContextPart() {
    return registerPart<SessionContext>(kSessionContextImpl) &&
           defineClass(kSessionContextSubjectBoss, {{kSubjectIID, kSubjectImpl}}) &&
           defineClass(kSessionBoss, {{kSessionContextIID, kSessionContextImpl}});
}

}  // namespace model
