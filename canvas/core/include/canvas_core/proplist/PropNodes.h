/*
 * Node classes for the values of a property list, each kind tied at compile time to one PropType
 * code. Code that knows the node class reads kType without an object, while code holding only a
 * PropNodeBase pointer gets the same code from GetType, so the two must agree. Scalars keep their
 * value directly, arrays own a sequence of scalar nodes, and a nested list is owned through its
 * own node, which makes the whole a tree.
 */
#pragma once

#include "canvas_core/proplist/PropNodeBase.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace zelcore::proplist {

class PropList;

// A node holding one value of type T.
template <typename T>
class ValuePropNode : public PropNodeBase {
public:
    using ValueType = T;
    explicit ValuePropNode(T value) : value(std::move(value)) {}
    T value;
};

class UnicodeStringPropNode final : public ValuePropNode<std::wstring> {
public:
    using ValuePropNode::ValuePropNode;
    void AppendXML(std::string& xml) const override;
    static constexpr PropType kType = PropType::UnicodeString;
    PropType GetType() const override { return kType; }
};

class StringPropNode final : public ValuePropNode<std::string> {
public:
    using ValuePropNode::ValuePropNode;
    void AppendXML(std::string& xml) const override;
    static constexpr PropType kType = PropType::String;
    PropType GetType() const override { return kType; }
};

class BoolPropNode final : public ValuePropNode<bool> {
public:
    using ValuePropNode::ValuePropNode;
    void AppendXML(std::string& xml) const override;
    static constexpr PropType kType = PropType::Bool;
    PropType GetType() const override { return kType; }
};

// Matches the exact type, not its width: int and unsigned int give None even where long is also 32
// bits.
template <typename T>
constexpr PropType kSimpleType = std::is_same_v<T, unsigned short>       ? PropType::UInt16
                                 : std::is_same_v<T, unsigned long>      ? PropType::UInt32
                                 : std::is_same_v<T, long>               ? PropType::Int32
                                 : std::is_same_v<T, long long>          ? PropType::Int64
                                 : std::is_same_v<T, unsigned long long> ? PropType::UInt64
                                 : std::is_same_v<T, float>              ? PropType::Float
                                 : std::is_same_v<T, double>             ? PropType::Double
                                                                         : PropType::None;

// One number, despite the name; arrays are PropListArrayNode.
template <typename T>
class SimpleTypeArrayNode final : public ValuePropNode<T> {
    // Besides rejecting unsupported types, this keeps None out of the array codes, where 0 + 11
    // would equal PropType::List.
    static_assert(kSimpleType<T> != PropType::None, "no node kind holds this number type");

public:
    using ValuePropNode<T>::ValuePropNode;
    void AppendXML(std::string& xml) const override;
    static constexpr PropType kType = kSimpleType<T>;
    PropType GetType() const override { return kType; }
};

// A nested list, owned by the node.
class PropListNode final : public PropNodeBase {
public:
    PropListNode();
    // PropList is only declared in this header, and unique_ptr needs the complete type to delete
    // it, so the destructor must be defined where PropList.h is included.
    ~PropListNode() override;
    void AppendXML(std::string& xml) const override;
    static constexpr PropType kType = PropType::List;
    PropType GetType() const override { return kType; }

    std::unique_ptr<PropList> list;
};

// The array code of each element kind is eleven above the kind's own code.
inline constexpr int kArrayTypeOffset = 11;

// An ordered list of owned scalar nodes of one kind; ElementPtr is a pointer to the
// element's node class.
template <typename ElementPtr>
class PropListArrayNode final : public PropNodeBase {
public:
    using Element = std::remove_pointer_t<ElementPtr>;
    using ValueType = typename Element::ValueType;

    void AppendXML(std::string& xml) const override;
    // Relies on the numbering in PropType: UInt32 is 5, so its array is 5 + 11 = 16, UInt32Array.
    // Renumbering or inserting a kind must keep that distance for every scalar.
    static constexpr PropType kType =
        static_cast<PropType>(static_cast<int>(Element::kType) + kArrayTypeOffset);
    PropType GetType() const override { return kType; }

    // Held by pointer because nodes cannot be copied or moved.
    std::vector<std::unique_ptr<Element>> elements;
};

}  // namespace zelcore::proplist
