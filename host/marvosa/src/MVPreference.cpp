/*
 * Stores a Boolean preference's state and keeps preferences in a list that owns them. The host
 * reads the private fields through MVPreferenceAccess, after a type check.
 */
#include "marvosa/MVPreference.h"

#include "marvosa/ValueUtil.h"
#include "marvosa/inspect/MVHost.h"

#include <vector>

struct MVPreferenceList::Items {
    std::vector<MVPreference*> preferences;
};

struct MVPreferenceAccess {
    // The cast gives null for a null pointer as well as for another kind of preference, so
    // BooleanPreferenceState answers false for both.
    static const MVBooleanPreference* boolean(const MVPreference* preference) {
        return dynamic_cast<const MVBooleanPreference*>(preference);
    }
    static void state(const MVBooleanPreference& preference, int16_t* first, uint32_t* second,
                      uint16_t* current) {
        if (first) *first = preference.fFirst;
        if (second) *second = preference.fSecond;
        if (current) *current = preference.fCurrent;
    }
};

MVPreference::~MVPreference() = default;

MVBooleanPreference::MVBooleanPreference(int16_t first, uint32_t second) : fFirst(first), fSecond(second) {}

// Each call makes a new value that the caller owns; changing the preference later means asking
// again.
Value* MVBooleanPreference::GetCurrentValue() { return ValueUtil::CreateValueBool16(fCurrent); }

void MVBooleanPreference::SetCurrentValue(uint16_t value) { fCurrent = value; }

MVPreferenceList::MVPreferenceList() : fItems(new Items) {}

MVPreferenceList::~MVPreferenceList() {
    // The list deletes what was added, so a preference must be added once, to one list, and not be
    // deleted elsewhere.
    for (MVPreference* preference : fItems->preferences) delete preference;
    delete fItems;
}

void MVPreferenceList::Add(MVPreference* preference) {
    // Null is dropped here, so a null from GetNthPreference means the index is out of range.
    if (preference) fItems->preferences.push_back(preference);
}

MVPreference* MVPreferenceList::GetNthPreference(int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= fItems->preferences.size()) return nullptr;
    return fItems->preferences[index];
}

bool mvhost::BooleanPreferenceState(const MVPreference* preference, int16_t* first, uint32_t* second,
                                    uint16_t* current) {
    const auto* boolean = MVPreferenceAccess::boolean(preference);
    if (!boolean) return false;
    MVPreferenceAccess::state(*boolean, first, second, current);
    return true;
}
