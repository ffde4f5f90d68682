#pragma once

#include "lintel/ITSUnknown.h"
#include "lintel/ScriptIDs.h"
#include "lintel/TSString.h"

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

using TSReal = double;

// A script object: what a script holds of the application, a preference set,
// a spread or a style. Its object type is the ScriptID of its object element.
class IScript : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kScriptIID;
    virtual ScriptID GetObjectType() const = 0;
    virtual UID GetUID() const = 0;  // kInvalidUID for an object outside a database

protected:
    ~IScript() = default;
};

// The type tag of a script value. Text, the two enumeration tags and the
// object tag are fixed by the plug-ins that test them; an enumerator may arrive
// as a plain enumeration (4) or as a typed constant (12).
enum class ScriptDataType : std::int32_t {
    Empty = 0,
    Boolean = 1,
    Text = 2,
    Int32 = 3,
    Enumeration = 4,
    Real = 5,
    List = 6,
    Object = 7,
    TypedEnumeration = 12,
};

// One script value. An object value holds a counted reference to its object.
class ScriptData {
public:
    ScriptData() = default;
    explicit ScriptData(IScript* object) { SetObject(object); }
    ScriptData(const ScriptData& other) : type_(other.type_), value_(other.value_) { AddRefObject(); }
    ScriptData& operator=(const ScriptData& other) {
        if (this != &other) {
            ScriptData copy(other);
            Swap(copy);
        }
        return *this;
    }
    ScriptData(ScriptData&& other) noexcept { Swap(other); }
    ScriptData& operator=(ScriptData&& other) noexcept {
        ScriptData moved(std::move(other));
        Swap(moved);
        return *this;
    }
    ~ScriptData() { Clear(); }

    ScriptDataType GetType() const { return type_; }

    void SetEnumeration(ScriptID id, ScriptDataType tag = ScriptDataType::Enumeration) {
        Assign(tag == ScriptDataType::TypedEnumeration ? tag : ScriptDataType::Enumeration, id);
    }
    void SetInt32(std::int32_t value) { Assign(ScriptDataType::Int32, value); }
    void SetBoolean(bool16 value) { Assign(ScriptDataType::Boolean, value != 0); }
    void SetTSReal(TSReal value) { Assign(ScriptDataType::Real, value); }
    void SetTSString(const TSString& value) { Assign(ScriptDataType::Text, value); }
    void SetList(const std::vector<ScriptData>& items) { Assign(ScriptDataType::List, items); }
    void SetObject(IScript* object) {
        Assign(ScriptDataType::Object, object);
        AddRefObject();
    }

    // Each getter answers kScriptDataTypeError, and leaves its out value alone,
    // when the value is of another type. An integer reads as a real (scripts
    // write 100 where they mean 100.0); nothing else converts.
    ErrorCode GetEnumeration(ScriptID* out) const {
        if (type_ != ScriptDataType::Enumeration && type_ != ScriptDataType::TypedEnumeration)
            return kScriptDataTypeError;
        *out = std::get<ScriptID>(value_);
        return kSuccess;
    }
    ErrorCode GetInt32(std::int32_t* out) const { return Read(ScriptDataType::Int32, out); }
    ErrorCode GetBoolean(bool16* out) const {
        if (type_ != ScriptDataType::Boolean) return kScriptDataTypeError;
        *out = std::get<bool>(value_) ? 1 : 0;
        return kSuccess;
    }
    ErrorCode GetTSReal(TSReal* out) const {
        if (type_ == ScriptDataType::Int32) {
            *out = std::get<std::int32_t>(value_);
            return kSuccess;
        }
        return Read(ScriptDataType::Real, out);
    }
    ErrorCode GetTSString(TSString* out) const { return Read(ScriptDataType::Text, out); }
    ErrorCode GetList(std::vector<ScriptData>* out) const { return Read(ScriptDataType::List, out); }
    // A counted reference to the object, or null for a value of another type.
    IScript* QueryObject() const {
        if (type_ != ScriptDataType::Object) return nullptr;
        IScript* object = std::get<IScript*>(value_);
        if (object) object->AddRef();
        return object;
    }

private:
    using Value = std::variant<std::monostate, bool, std::int32_t, TSReal, ScriptID, TSString,
                               std::vector<ScriptData>, IScript*>;

    template <class T>
    void Assign(ScriptDataType type, T value) {
        Clear();
        type_ = type;
        value_ = std::move(value);
    }
    template <class T>
    ErrorCode Read(ScriptDataType type, T* out) const {
        if (type_ != type) return kScriptDataTypeError;
        *out = std::get<T>(value_);
        return kSuccess;
    }
    void AddRefObject() {
        if (type_ == ScriptDataType::Object && std::get<IScript*>(value_))
            std::get<IScript*>(value_)->AddRef();
    }
    void Clear() {
        if (type_ == ScriptDataType::Object && std::get<IScript*>(value_))
            std::get<IScript*>(value_)->Release();
        type_ = ScriptDataType::Empty;
        value_ = std::monostate{};
    }
    void Swap(ScriptData& other) noexcept {
        std::swap(type_, other.type_);
        std::swap(value_, other.value_);
    }

    ScriptDataType type_ = ScriptDataType::Empty;
    Value value_;
};
