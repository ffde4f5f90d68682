#include "KeyedData.h"

#include "HostImplementations.h"
#include "lintel/CTSUnknown.h"
#include "lintel/IWorkflowUI.h"

#include <map>

namespace lintel {
namespace {

// A string and an integer under one key are two values: a service reads its
// document name and writes its answer without either hiding the other.
class KeyedData final : public CTSUnknown<IKeyedData> {
public:
    using CTSUnknown::CTSUnknown;

    void SetString(std::uint32_t key, const TSString& value) override { strings_[key] = value; }
    bool16 GetString(std::uint32_t key, TSString* value) const override { return find(strings_, key, value); }
    void SetInt(std::uint32_t key, std::int32_t value) override { integers_[key] = value; }
    bool16 GetInt(std::uint32_t key, std::int32_t* value) const override {
        return find(integers_, key, value);
    }

private:
    template <class Value>
    static bool16 find(const std::map<std::uint32_t, Value>& values, std::uint32_t key, Value* value) {
        const auto found = values.find(key);
        if (found == values.end()) return kFalse;
        if (value) *value = found->second;
        return kTrue;
    }

    std::map<std::uint32_t, TSString> strings_;
    std::map<std::uint32_t, std::int32_t> integers_;
};

}  // namespace

void registerKeyedData(ImplementationTable& implementations) {
    implementations.add(hostImplementation<KeyedData>(kKeyedDataImpl));
}

}  // namespace lintel
