#pragma once

#include "canvas_core/Geometry.h"
#include "canvas_core/proplist/PropNodeBase.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

namespace zelcore::proplist {

// A typed key/value store. Keys are 8-bit strings in byte order, case-sensitive,
// and may be empty. A value is read back only in the kind it was stored as: a
// signed 32-bit number does not answer an unsigned 32-bit request. Lists read
// append to the caller's list; storing a value of another kind replaces the old.
class PropList {
public:
    static constexpr std::uint16_t kFormatVersion = 4;

    PropList();
    PropList(const PropList&) = delete;
    PropList& operator=(const PropList&) = delete;
    virtual ~PropList();

    virtual bool GetValue(const std::string& key, std::list<double>& values) const;
    virtual bool GetValue(const std::string& key, double& value) const;
    virtual bool GetValue(const std::string& key, std::list<float>& values) const;
    virtual bool GetValue(const std::string& key, float& value) const;
    virtual bool GetValue(const std::string& key, std::list<unsigned long long>& values) const;
    virtual bool GetValue(const std::string& key, unsigned long long& value) const;
    virtual bool GetValue(const std::string& key, std::list<long long>& values) const;
    virtual bool GetValue(const std::string& key, long long& value) const;
    virtual bool GetValue(const std::string& key, std::list<long>& values) const;
    virtual bool GetValue(const std::string& key, long& value) const;
    virtual bool GetValue(const std::string& key, std::list<unsigned long>& values) const;
    virtual bool GetValue(const std::string& key, unsigned long& value) const;
    virtual bool GetValue(const std::string& key, std::list<unsigned short>& values) const;
    virtual bool GetValue(const std::string& key, unsigned short& value) const;
    virtual bool GetValue(const std::string& key, std::list<bool>& values) const;
    virtual bool GetValue(const std::string& key, bool& value) const;
    virtual bool GetValue(const std::string& key, std::list<std::string>& values) const;
    virtual bool GetValue(const std::string& key, std::string& value) const;
    virtual bool GetValue(const std::string& key, std::list<std::wstring>& values) const;
    virtual bool GetValue(const std::string& key, std::wstring& value) const;

    virtual void SetValue(const std::string& key, const std::list<double>& values);
    virtual void SetValue(const std::string& key, double value);
    virtual void SetValue(const std::string& key, const std::list<float>& values);
    virtual void SetValue(const std::string& key, float value);
    virtual void SetValue(const std::string& key, const std::list<unsigned long long>& values);
    virtual void SetValue(const std::string& key, unsigned long long value);
    virtual void SetValue(const std::string& key, const std::list<long long>& values);
    virtual void SetValue(const std::string& key, long long value);
    virtual void SetValue(const std::string& key, const std::list<long>& values);
    virtual void SetValue(const std::string& key, long value);
    virtual void SetValue(const std::string& key, const std::list<unsigned long>& values);
    virtual void SetValue(const std::string& key, unsigned long value);
    virtual void SetValue(const std::string& key, const std::list<unsigned short>& values);
    virtual void SetValue(const std::string& key, unsigned short value);
    virtual void SetValue(const std::string& key, const std::list<bool>& values);
    virtual void SetValue(const std::string& key, bool value);
    virtual void SetValue(const std::string& key, const std::list<std::string>& values);
    virtual void SetValue(const std::string& key, const std::string& value);
    virtual void SetValue(const std::string& key, const std::list<std::wstring>& values);
    virtual void SetValue(const std::string& key, const std::wstring& value);
    // A string literal would otherwise take the flag form.
    void SetValue(const std::string& key, const char* value) { SetValue(key, std::string(value)); }
    void SetValue(const std::string& key, const wchar_t* value) { SetValue(key, std::wstring(value)); }

    // The nested list under the key, still owned here; null for another kind.
    virtual PropList* GetPropList(const std::string& key) const;
    // As GetPropList, but an absent key or one of another kind gets a new empty list.
    virtual PropList* GetOrAddPropList(const std::string& key);
    // The version stays.
    virtual void Clear();
    // Appends the list's prop.list element.
    virtual void AppendXML(std::string& xml) const;
    virtual void GetKeys(std::list<std::string>& keys) const;
    // PropType::None for an absent key.
    virtual PropType GetValueType(const std::string& key) const;

    std::uint16_t GetVersion() const { return version_; }

private:
    template <typename Node>
    Node* find(const std::string& key) const;
    template <typename Node>
    bool getScalar(const std::string& key, typename Node::ValueType& value) const;
    template <typename ArrayNode>
    bool getArray(const std::string& key, std::list<typename ArrayNode::ValueType>& values) const;
    template <typename Node>
    void setScalar(const std::string& key, typename Node::ValueType value);
    template <typename ArrayNode>
    void setArray(const std::string& key, const std::list<typename ArrayNode::ValueType>& values);
    template <typename Node>
    Node& findOrReplace(const std::string& key);

    std::map<std::string, std::unique_ptr<PropNodeBase>> nodes_;
    std::uint16_t version_ = kFormatVersion;
};

// The rectangle's four values, in field order, as the signed 32-bit array "Position".
void write_rect_to_prop_list(const RectLTRB& rect, PropList& list);
// The first four values of the signed 32-bit array "Position"; values it lacks, or
// all four when there is no such array, read as 0.
RectLTRB read_rect_from_prop_list(const PropList& list);

}  // namespace zelcore::proplist
