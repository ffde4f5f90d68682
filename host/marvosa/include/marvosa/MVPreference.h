#pragma once

#include "marvosa/MVMemory.h"

#include <cstdint>

class Value;

class MARVOSA_API MVPreference : public MVServiceAllocated {
public:
    MVPreference() = default;
    virtual ~MVPreference();
    MVPreference(const MVPreference&) = delete;
    MVPreference& operator=(const MVPreference&) = delete;

    // A new value, owned by the caller.
    virtual Value* GetCurrentValue() = 0;
    virtual void SetCurrentValue(uint16_t value) = 0;
};

class MARVOSA_API MVBooleanPreference : public MVPreference {
public:
    // The arguments are kept as given; their meaning is the framework's.
    MVBooleanPreference(int16_t first, uint32_t second);

    Value* GetCurrentValue() override;  // a ValueBool16
    void SetCurrentValue(uint16_t value) override;

private:
    friend struct MVPreferenceAccess;
    int16_t fFirst;
    uint32_t fSecond;
    uint16_t fCurrent = 0;
};

class MARVOSA_API MVPreferenceList : public MVServiceAllocated {
public:
    MVPreferenceList();
    ~MVPreferenceList();
    MVPreferenceList(const MVPreferenceList&) = delete;
    MVPreferenceList& operator=(const MVPreferenceList&) = delete;

    // The list takes the preference.
    void Add(MVPreference* preference);
    // Null outside the list.
    MVPreference* GetNthPreference(int32_t index);

private:
    struct Items;
    Items* fItems;
};
