// Serves a text-attributes target for the boss it lives on: the text panels ask
// for target attributes, for the target to be applied or sent again, and hear
// when a new target is available.
#include "lintel/CreateObject.h"
#include "lintel/ISelection.h"
#include "quirewell/TextAttributesTarget.h"
#include "quirewell/TextTargetMessages.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CObserver.h"

namespace {

// Releases a target when it goes out of scope.
struct TargetRef {
    explicit TargetRef(TextAttributesTarget* target) : target(target) {}
    // A copy would release the same target a second time.
    TargetRef(const TargetRef&) = delete;
    TargetRef& operator=(const TargetRef&) = delete;
    ~TargetRef() {
        // createTarget may have given null, so there may be nothing to release.
        if (target) target->Release();
    }
    // Converts to the interface here because the pointer then travels as void*, where the address
    // of a base can no longer be worked out from that of the object.
    ITextTargetAttributes* changedBy() const { return target; }
    TextAttributesTarget* target;
};

// Turns requests and attribute changes into news about targets. Requests arrive under one protocol
// and news leaves under another, through tell, which picks one observer or all. Each piece of news
// carries a newly made target that is released once the news is delivered, so an observer wanting
// it longer must hold its own reference.
class TextAttributesTargetServer final : public CObserver {
public:
    using CObserver::CObserver;

    void Update(MessageID change, ISubject* subject, TSIID protocol, void* changedBy) override;
    void AutoAttach() override;
    void AutoDetach() override;

    virtual bool16 PublishTarget();
    // Counts instead of setting a flag, so nested suspensions end only with the outermost one. A
    // resume too many is ignored at 0.
    virtual void SetSuspended(bool16 suspended) {
        if (suspended) {
            ++suspensions_;
        } else if (suspensions_ > 0) {
            --suspensions_;
        }
    }
    virtual bool16 IsSuspended() const { return suspensions_ != 0 ? kTrue : kFalse; }

private:
    // Raised for a handler's length, so the server does not answer what it
    // broadcasts itself.
    struct Suspension {
        explicit Suspension(TextAttributesTargetServer& server) : server(server) {
            server.SetSuspended(kTrue);
        }
        ~Suspension() { server.SetSuspended(kFalse); }
        TextAttributesTargetServer& server;
    };

    TextAttributesTarget* createTarget() const;
    ISubject* subject() const { return subjectOf(kInvalidWidgetID); }
    void tell(MessageID change, const TargetRef& target, void* answerTo);

    bool16 attached_ = kFalse;
    std::int32_t suspensions_ = 0;
};

// The caller owns the new target and must release it, which is why callers wrap it in a TargetRef.
// Null when the boss has no text attributes; the news then goes out with a null target.
TextAttributesTarget* TextAttributesTargetServer::createTarget() const {
    const InterfacePtr<ITextAttributes> attributes(Boss(), ITextAttributes::kDefaultIID);
    if (!attributes) return nullptr;
    auto* target = new TextAttributesTarget(attributes.get());
    const InterfacePtr<ILayoutUtils> layout(
        static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(ILayoutUtils::kDefaultIID)));
    const InterfacePtr<ITSUnknown> document(layout ? layout->QueryFrontDocument() : nullptr);
    // The target works against the front document's database, or null with no document open.
    target->SetTargetDataBase(document ? GetDataBase(document.get()) : nullptr);
    target->SetAcceptingUnknownValues(kTrue);
    return target;
}

// To the observer that asked when one did, else to every observer of the news.
void TextAttributesTargetServer::tell(MessageID change, const TargetRef& target, void* answerTo) {
    ISubject* own = subject();
    if (answerTo) {
        // The cast checks nothing: whoever sends a request must pass an IObserver pointer, or null
        // to have every observer told.
        static_cast<IObserver*>(answerTo)->Update(change, own, kTextTargetNewsProtocol, target.changedBy());
    } else if (own) {
        own->Change(change, kTextTargetNewsProtocol, target.changedBy());
    }
}

bool16 TextAttributesTargetServer::PublishTarget() {
    // Settles the attributes before the target is made from them.
    if (const InterfacePtr<ITextAttributes> attributes(Boss(), ITextAttributes::kDefaultIID); attributes)
        attributes->Settle();
    const TargetRef target(createTarget());
    tell(kTargetAvailableMessage, target, nullptr);
    return kTrue;
}

void TextAttributesTargetServer::AutoAttach() {
    if (attached_) return;
    attached_ = kTrue;
    // Asking first keeps the server from being attached twice and hearing each request twice.
    if (ISubject* own = subject(); own && !own->IsAttached(this, kTextTargetRequestProtocol))
        own->AttachObserver(this, kTextTargetRequestProtocol);
    CObserver::AutoAttach();
    // Published last, when the server is already attached and can answer requests the news brings.
    PublishTarget();
}

void TextAttributesTargetServer::AutoDetach() {
    if (!attached_) return;
    attached_ = kFalse;
    CObserver::AutoDetach();
    if (ISubject* own = subject(); own && own->IsAttached(this, kTextTargetRequestProtocol))
        own->DetachObserver(this, kTextTargetRequestProtocol);
}

void TextAttributesTargetServer::Update(MessageID change, ISubject*, TSIID protocol, void* changedBy) {
    const bool request = protocol == kTextTargetRequestProtocol;
    // Handled before the suspension test, so attributes can still be asked for while the server is
    // sending its own news.
    if (request && change == kRequestTargetAttributesMessage) {
        auto* slot = static_cast<ITextTargetAttributes**>(changedBy);
        // Fills the slot only while it is empty, so an answer already there is neither replaced
        // nor lost.
        if (slot && !*slot) *slot = ITextTargetAttributes::CreateTargetAttributes(Boss());
        return;
    }
    if (IsSuspended()) return;
    // Lasts until Update returns. Changes that applying a target sets off come back here and stop
    // at the test above, so they publish no targets of their own.
    const Suspension suspended(*this);
    if (request && change == kApplyTargetMessage) {
        {
            // The asker is told before the target is applied. The inner block then releases this
            // target before the next one is made.
            const TargetRef target(createTarget());
            tell(kTargetAboutToApplyMessage, target, changedBy);
            if (target.target) target.target->ApplyToTarget();
        }
        // Made after the apply, so it starts from the attributes as they now stand. It goes to
        // every observer, not just the one that asked.
        const TargetRef next(createTarget());
        tell(kTargetAvailableMessage, next, nullptr);
    } else if (request && change == kResendTargetMessage) {
        // Only the asker hears this when it named itself, since nothing has changed for the
        // others.
        const TargetRef target(createTarget());
        tell(kTargetAvailableMessage, target, changedBy);
    } else if (!request && change == kTextAttributesChangedMessage) {
        PublishTarget();
    } else if (!request && change == kRecreateTargetMessage) {
        // The message arrives under another protocol and is passed on as news with a new target.
        const TargetRef target(createTarget());
        tell(kRecreateTargetMessage, target, nullptr);
    }
}

}  // namespace

REGISTER_IMPLEMENTATION(TextAttributesTargetServer, 0x1461F, false);
