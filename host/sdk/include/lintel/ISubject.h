#pragma once

#include "lintel/ITSUnknown.h"
#include "lintel/ListLazyNotificationData.h"

class ISubject;

// Told about changes of the subjects it is attached to. Not counted by them:
// an observer detaches before it goes.
class IObserver : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kObserverIID;
    virtual void Update(MessageID change, ISubject* subject, TSIID protocol, void* changedBy) = 0;
    // A widget's observer attaches to what it watches when its panel shows, and
    // detaches when the panel goes; other observers attach themselves.
    virtual void AutoAttach() {}
    virtual void AutoDetach() {}
    // After Update of a lazy change (ModelChange): the objects the change
    // names, merged over the command, or null when it names none.
    virtual void LazyUpdate(ISubject* subject, TSIID protocol, const ListLazyNotificationData* data) {}

protected:
    ~IObserver() = default;
};

// An object that tells observers about its changes (interface 0x119). Observers
// of a protocol are called in the order they attached; one attached while a
// change is delivered hears only later changes.
class ISubject : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kSubjectIID;
    virtual void AttachObserver(IObserver* observer, TSIID protocol) = 0;
    virtual void DetachObserver(IObserver* observer, TSIID protocol) = 0;
    virtual bool16 IsAttached(IObserver* observer, TSIID protocol) const = 0;
    // Tells the observers now.
    virtual void Change(MessageID change, TSIID protocol, void* changedBy = nullptr) = 0;
    // Inside a command: merged per subject and protocol and told once, after the
    // command's DoNotify, the first change's message with the objects every
    // merged change named. Outside: at once. Each observer hears Update, then
    // LazyUpdate with the objects; the data stays the caller's.
    virtual void ModelChange(MessageID change, TSIID protocol, void* changedBy = nullptr,
                             const ListLazyNotificationData* data = nullptr) = 0;

protected:
    ~ISubject() = default;
};
