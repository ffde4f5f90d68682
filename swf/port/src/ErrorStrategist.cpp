/*
 * Sorts reported conditions into silent, warning or fatal and tells the attached observers. Two
 * sets of names and an optional resolver feed classify, and Error acts on its answer. A name
 * stands in at most one set, and the error set wins. A fatal outcome sets failed_, after which
 * further reports reach nobody. The arrays handed to callers are caches of the sets, dropped when
 * a set changes.
 */
#include "vantryport/ErrorStrategist.h"

#include <algorithm>
#include <utility>

namespace vantry {
namespace {

using KIV_T_MT::CDIZUzovad;
using KIV_T_MT::CRAZOzedo;
using KIV_T_MT::CVOREdivir;

// The texts of the strings in an array; other elements name no condition.
std::vector<std::string> namesIn(const CRAZOzedo& array) {
    std::vector<std::string> names;
    for (KIVInt32 i = 0, count = array.Count(); i < count; ++i) {
        CDIZUzovad name(array.GetAt(i), true);
        if (name) names.emplace_back(name.c_str());
    }
    return names;
}

std::string textOf(KIVContainer message) {
    if (message == nullptr) return {};
    CDIZUzovad text(CVOREdivir(message), true);
    return text ? text.c_str() : "";
}

// Clears busy however the report ends.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }

private:
    bool& busy_;
};

}  // namespace

ErrorStrategist::ErrorStrategist(KIVContainer resolver) {
    if (resolver) resolver_.emplace(resolver);
}

bool ErrorStrategist::AddWarningConditions(const CRAZOzedo& names) {
    for (std::string& name : namesIn(names)) {
        // A condition already filed as an error is not downgraded: adding a name as an error and
        // then as a warning leaves it an error.
        if (errorConditions_.names.count(name)) continue;
        // Only a real insertion drops the cached array; a duplicate name leaves it in place.
        if (warningConditions_.names.insert(std::move(name)).second) warningConditions_.array.reset();
    }
    return true;
}

bool ErrorStrategist::AddErrorConditions(const CRAZOzedo& names) {
    for (std::string& name : namesIn(names)) {
        // The erase has to come first, because the insert below moves the text out of name.
        if (warningConditions_.names.erase(name)) warningConditions_.array.reset();
        if (errorConditions_.names.insert(std::move(name)).second) errorConditions_.array.reset();
    }
    return true;
}

CRAZOzedo ErrorStrategist::arrayOf(Conditions& conditions) {
    if (!conditions.array) {
        CRAZOzedo array;
        for (const std::string& name : conditions.names) array.Append(CDIZUzovad(name.c_str()));
        conditions.array = std::move(array);
    }
    return *conditions.array;
}

CRAZOzedo ErrorStrategist::GetWarningConditions() { return arrayOf(warningConditions_); }
CRAZOzedo ErrorStrategist::GetErrorConditions() { return arrayOf(errorConditions_); }

void ErrorStrategist::AttachObserver(KIVContainer observer) {
    KIV_T_MT::KIVContainerRef taken = KIV_T_MT::TakeReference(observer);
    // Observers are compared by container address, so attaching one twice keeps a single entry and
    // it is told once per report.
    bool attached = std::any_of(observers_.begin(), observers_.end(),
                                [&](const CROVVantryErrorObserver& held) { return held.get() == observer; });
    if (!attached) observers_.emplace_back(observer);
}

void ErrorStrategist::RemoveObserver(KIVContainer observer) {
    std::erase_if(observers_, [&](const CROVVantryErrorObserver& held) { return held.get() == observer; });
}

ErrorStrategist::Outcome ErrorStrategist::classify(const char* condition, bool mayContinue,
                                                   KIVContainer message, KIVContainer data) const {
    // The order of the tests is the rule: a report that may not continue is fatal even if its name
    // is a listed warning. The resolver is asked only about names in neither set, and without one
    // such a name is a warning.
    if (!mayContinue || errorConditions_.names.count(condition)) return Outcome::Fatal;
    if (warningConditions_.names.count(condition) || !resolver_) return Outcome::Warning;
    switch (resolver_->ResolveUnknownErrorType(message, data)) {
    case 0:
        return Outcome::Silent;
    case 1:
        return Outcome::Warning;
    default:
        return Outcome::Fatal;
    }
}

bool ErrorStrategist::Error(KIVContainer message, bool mayContinue, KIVContainer data) {
    // Also catches a report made by an observer or resolver while this method is calling it, which
    // would otherwise recurse.
    if (busy_ || failed_) return true;
    BusyScope scope(busy_);
    Outcome outcome = classify(textOf(message).c_str(), mayContinue, message, data);
    if (outcome == Outcome::Silent) return true;
    // An observer may detach observers while it is told; the ones held at the start are told.
    const std::vector<CROVVantryErrorObserver> told = observers_;
    // Set before anyone is told, so the failure stands even if an observer throws.
    if (outcome == Outcome::Fatal) failed_ = true;
    for (const CROVVantryErrorObserver& observer : told) {
        if (outcome == Outcome::Warning)
            observer.Warning(message, data);
        else
            observer.FatalError(message, data);
    }
    return outcome == Outcome::Warning;
}

}  // namespace vantry
