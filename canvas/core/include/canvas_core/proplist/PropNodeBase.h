#pragma once

#include <string>

namespace zelcore::proplist {

// The kind of a node as GetValueType reports it; 0 stands for no node.
enum class PropType : int {
    None = 0,
    UnicodeString = 1,
    String = 2,
    Bool = 3,
    UInt16 = 4,
    UInt32 = 5,
    Int32 = 6,
    Int64 = 7,
    UInt64 = 8,
    Float = 9,
    Double = 10,
    List = 11,
    UnicodeStringArray = 12,
    StringArray = 13,
    BoolArray = 14,
    UInt16Array = 15,
    UInt32Array = 16,
    Int32Array = 17,
    Int64Array = 18,
    UInt64Array = 19,
    FloatArray = 20,
    DoubleArray = 21,
};

// One value of a property list.
class PropNodeBase {
public:
    PropNodeBase() = default;
    PropNodeBase(const PropNodeBase&) = delete;
    PropNodeBase& operator=(const PropNodeBase&) = delete;
    virtual ~PropNodeBase() = default;

    // Appends the node's prop.map element.
    virtual void AppendXML(std::string& xml) const = 0;
    virtual PropType GetType() const = 0;
};

}  // namespace zelcore::proplist
