#pragma once

// The active selection of the front layout view and what the host offers
// around it: the selection utilities (0x16103) that answer its suites, the
// target utilities (0x16DA) that give its items as an attribute target, and
// the layout utilities (0x1D03E) that give the front view and document.
#include "lintel/IDataBase.h"
#include "lintel/ISelectionExtension.h"
#include "lintel/ISubject.h"

#include <cstdint>
#include <vector>

// What the front view's subject tells under kActiveSelectionIID: the selection
// changed (kSelectionChangedMessage, nothing passed), or an attribute of what
// is selected changed (kSelectionAttributeChangedMessage, this passed).
struct SelectionAttributeChange {
    TSIID suite;                // the suite whose answers changed
    void* changedBy = nullptr;  // what the document's subject was told it with (a command), if anything
    // Further suites the selection's extensions found the change concerns,
    // sorted by suite.
    std::vector<ChangedSuite> changedSuites;
    // What changed, as the suite's owner told the document (kBehaviorAddedMessage, say).
    MessageID changeID;

    bool Changed(TSIID which) const {
        if (suite == which) return true;
        for (const auto& entry : changedSuites)
            if (entry.suite == which) return true;
        return false;
    }
};

class ISelectionUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kSelectionUtilsIID;
    // The active selection's suite, counted; null when nothing live is selected
    // or the selection has no such suite.
    virtual ITSUnknown* QuerySuite(TSIID suite) = 0;
    // Makes the items of the document the active selection (none: nothing is
    // selected) and tells the front view's observers.
    virtual void Select(IDataBase* document, const UID* items, std::int32_t count) = 0;
    // The selected items the document still holds.
    virtual std::int32_t CountSelected() = 0;
    virtual UID GetSelected(std::int32_t index) = 0;
    // The front view's subject, counted.
    virtual ISubject* QuerySelectionSubject() = 0;
    // Makes a range of the story's text the active selection (its page items
    // are let go) and tells the front view's observers.
    virtual void SelectText(IDataBase* document, UID story, std::int32_t start, std::int32_t end) = 0;
    // Makes cells of the table frames the active selection, likewise.
    virtual void SelectTableCells(IDataBase* document, const UID* frames, std::int32_t count) = 0;

protected:
    ~ISelectionUtils() = default;
};

// The items a change applies to and an attribute read comes from.
class IAttributeTarget : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kAttributeTargetIID;
    // Whether the target's items carry the attribute.
    virtual bool16 HasAttribute(std::int32_t attribute) const = 0;
    // How many of its items are of the kind (kFieldNameAttribute: form fields).
    virtual std::int32_t CountItems(std::int32_t kind) const = 0;
    virtual IDataBase* GetDataBase() const = 0;
    virtual std::int32_t Length() const = 0;
    virtual UID At(std::int32_t index) const = 0;
    virtual void Set(IDataBase* database, const UID* items, std::int32_t count) = 0;

protected:
    ~IAttributeTarget() = default;
};

class ITargetUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTargetUtilsIID;
    // The target of the active selection, counted; null when nothing live is
    // selected. The flags are the host's; none are defined.
    virtual IAttributeTarget* QueryActiveTarget(std::int32_t flags) = 0;

protected:
    ~ITargetUtils() = default;
};

class ILayoutUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLayoutUtilsIID;
    // The front layout view, counted.
    virtual ITSUnknown* QueryFrontView() = 0;
    // The root of the document the front view shows, counted; null for none.
    virtual ITSUnknown* QueryFrontDocument() = 0;
    // Lists the objects of `objectClass` in `database`, in the order they were
    // made, in a list widget: each one's name appended to the widget's texts
    // (0x604) and its UID to the widget's UID list (0x13604), which must hold
    // that database. The stand-in lists URL destinations (kURLDestinationBoss)
    // by address; other classes list nothing.
    virtual void ListObjectsInWidget(IDataBase* database, ClassID objectClass, ITSUnknown* widget) = 0;

protected:
    ~ILayoutUtils() = default;
};

// The abstract selection's view of the concrete selections (0x19E): the
// suites of those that hold what is selected, in the host's order. With
// nothing selected, the selection of nothing is the one that holds it.
class IIntegratorTarget : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kIntegratorTargetIID;
    virtual std::int32_t CountSuites(TSIID suite) = 0;
    // The index-th of them, counted; null out of range.
    virtual ITSUnknown* QueryNthSuite(TSIID suite, std::int32_t index) = 0;

protected:
    ~IIntegratorTarget() = default;
};

// The text selection's ranges (0x290), on the text selection's boss.
class ITextSelection : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTextSelectionIID;
    virtual IDataBase* GetDataBase() const = 0;
    virtual std::int32_t CountRanges() const = 0;
    // The story and the range's start and end; false out of range.
    virtual bool16 GetRange(std::int32_t index, UID* story, std::int32_t* start, std::int32_t* end) const = 0;

protected:
    ~ITextSelection() = default;
};

// The table selection's table frames (0xB619), on the table selection's boss.
class ITableSelection : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTableSelectionIID;
    virtual IDataBase* GetDataBase() const = 0;
    virtual std::int32_t CountFrames() const = 0;
    virtual UID GetFrame(std::int32_t index) const = 0;

protected:
    ~ITableSelection() = default;
};
