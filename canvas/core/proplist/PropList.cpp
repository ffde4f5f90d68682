/*
 * Keeps typed values under string keys, one node object per key in nodes_, and lets a value be
 * read back only as the kind it was stored as. The public overloads merely choose a node class
 * from the C++ type of the argument; the private templates do the work. Reads go through find,
 * which checks the node's exact class, and writes either update a node of the same class in place
 * or put a new one over whatever the key held. A nested list is one more node kind, so lists form
 * a tree owned from the top, and pointers handed out into it last only as long as the node they
 * came from.
 */
#include "canvas_core/proplist/PropList.h"

#include "canvas_core/proplist/PropNodes.h"

#include <typeinfo>

namespace zelcore::proplist {

PropList::PropList() = default;
// Defined here, where PropNodes.h has been included, because destroying the owned nodes needs
// their complete classes.
PropList::~PropList() = default;

// Only the exact class answers: the kinds are not related by value.
template <typename Node>
Node* PropList::find(const std::string& key) const {
    const auto found = nodes_.find(key);
    // typeid looks through the pointer at the node's dynamic class, so a class derived from Node
    // would be refused too. A BoolPropNode asked for as SimpleTypeArrayNode<unsigned short> gives
    // null, the same answer as an absent key.
    if (found == nodes_.end() || typeid(*found->second) != typeid(Node)) return nullptr;
    // The class check above is what makes this unchecked cast valid. The result is mutable
    // although the method is const, which GetPropList relies on to hand out an editable nested
    // list.
    return static_cast<Node*>(found->second.get());
}

template <typename Node>
bool PropList::getScalar(const std::string& key, typename Node::ValueType& value) const {
    const Node* node = find<Node>(key);
    // On a miss the caller's value is left untouched, so a default set before the call survives
    // it.
    if (!node) return false;
    value = node->value;
    return true;
}

template <typename ArrayNode>
bool PropList::getArray(const std::string& key, std::list<typename ArrayNode::ValueType>& values) const {
    const ArrayNode* node = find<ArrayNode>(key);
    if (!node) return false;
    // Values are appended and the caller's list is not cleared: {-1} reading a stored {4} becomes
    // {-1, 4}. An empty stored array adds nothing yet still answers true.
    for (const auto& element : node->elements) values.push_back(element->value);
    return true;
}

// The node of that kind under the key, made anew (replacing any other) when needed.
template <typename Node>
Node& PropList::findOrReplace(const std::string& key) {
    // A node of the right kind is returned with its contents, which is why a second
    // GetOrAddPropList yields the same nested list.
    if (Node* node = find<Node>(key)) return *node;
    auto made = std::make_unique<Node>();
    // The reference is taken before ownership moves into the map; moving a unique_ptr leaves the
    // node itself where it is, so the reference stays good.
    Node& result = *made;
    // Destroys any node of another kind held under the key, and with it a nested list that callers
    // may still point to. The new node was built first, so a failed allocation leaves the key as
    // it was.
    nodes_[key] = std::move(made);
    return result;
}

template <typename Node>
void PropList::setScalar(const std::string& key, typename Node::ValueType value) {
    // Does not go through findOrReplace, so that a new node can be constructed straight from the
    // value instead of being made empty and then filled.
    if (Node* node = find<Node>(key)) {
        node->value = std::move(value);
        return;
    }
    nodes_[key] = std::make_unique<Node>(std::move(value));
}

template <typename ArrayNode>
void PropList::setArray(const std::string& key, const std::list<typename ArrayNode::ValueType>& values) {
    auto& elements = findOrReplace<ArrayNode>(key).elements;
    // Setting replaces the old elements, while getArray appends. With empty input the key remains,
    // holding an array of its kind with no elements.
    elements.clear();
    for (const auto& value : values) elements.push_back(std::make_unique<typename ArrayNode::Element>(value));
}

// In each pair of overloads the list form asks for an array node and the single form for a scalar
// node, two unrelated classes, so one value never reads as an array of one. SimpleTypeArrayNode
// serves as the scalar node as well as the array's element.
bool PropList::GetValue(const std::string& key, std::list<double>& values) const {
    return getArray<PropListArrayNode<SimpleTypeArrayNode<double>*>>(key, values);
}
bool PropList::GetValue(const std::string& key, double& value) const {
    return getScalar<SimpleTypeArrayNode<double>>(key, value);
}
bool PropList::GetValue(const std::string& key, std::list<float>& values) const {
    return getArray<PropListArrayNode<SimpleTypeArrayNode<float>*>>(key, values);
}
bool PropList::GetValue(const std::string& key, float& value) const {
    return getScalar<SimpleTypeArrayNode<float>>(key, value);
}
bool PropList::GetValue(const std::string& key, std::list<unsigned long long>& values) const {
    return getArray<PropListArrayNode<SimpleTypeArrayNode<unsigned long long>*>>(key, values);
}
bool PropList::GetValue(const std::string& key, unsigned long long& value) const {
    return getScalar<SimpleTypeArrayNode<unsigned long long>>(key, value);
}
// long long and long are distinct types with distinct nodes; a number stored as one is not found
// as the other, even when it would fit.
bool PropList::GetValue(const std::string& key, std::list<long long>& values) const {
    return getArray<PropListArrayNode<SimpleTypeArrayNode<long long>*>>(key, values);
}
bool PropList::GetValue(const std::string& key, long long& value) const {
    return getScalar<SimpleTypeArrayNode<long long>>(key, value);
}
bool PropList::GetValue(const std::string& key, std::list<long>& values) const {
    return getArray<PropListArrayNode<SimpleTypeArrayNode<long>*>>(key, values);
}
bool PropList::GetValue(const std::string& key, long& value) const {
    return getScalar<SimpleTypeArrayNode<long>>(key, value);
}
bool PropList::GetValue(const std::string& key, std::list<unsigned long>& values) const {
    return getArray<PropListArrayNode<SimpleTypeArrayNode<unsigned long>*>>(key, values);
}
bool PropList::GetValue(const std::string& key, unsigned long& value) const {
    return getScalar<SimpleTypeArrayNode<unsigned long>>(key, value);
}
bool PropList::GetValue(const std::string& key, std::list<unsigned short>& values) const {
    return getArray<PropListArrayNode<SimpleTypeArrayNode<unsigned short>*>>(key, values);
}
bool PropList::GetValue(const std::string& key, unsigned short& value) const {
    return getScalar<SimpleTypeArrayNode<unsigned short>>(key, value);
}
// Flags have a node class of their own, so they never answer a numeric read.
bool PropList::GetValue(const std::string& key, std::list<bool>& values) const {
    return getArray<PropListArrayNode<BoolPropNode*>>(key, values);
}
bool PropList::GetValue(const std::string& key, bool& value) const {
    return getScalar<BoolPropNode>(key, value);
}
// Narrow and wide strings are separate kinds, and no conversion is tried between them.
bool PropList::GetValue(const std::string& key, std::list<std::string>& values) const {
    return getArray<PropListArrayNode<StringPropNode*>>(key, values);
}
bool PropList::GetValue(const std::string& key, std::string& value) const {
    return getScalar<StringPropNode>(key, value);
}
bool PropList::GetValue(const std::string& key, std::list<std::wstring>& values) const {
    return getArray<PropListArrayNode<UnicodeStringPropNode*>>(key, values);
}
bool PropList::GetValue(const std::string& key, std::wstring& value) const {
    return getScalar<UnicodeStringPropNode>(key, value);
}

// The setters mirror the getters: the type passed fixes the kind stored, and a later read must use
// the same type. Setting a key to another type drops the old value.
void PropList::SetValue(const std::string& key, const std::list<double>& values) {
    setArray<PropListArrayNode<SimpleTypeArrayNode<double>*>>(key, values);
}
void PropList::SetValue(const std::string& key, double value) {
    setScalar<SimpleTypeArrayNode<double>>(key, value);
}
void PropList::SetValue(const std::string& key, const std::list<float>& values) {
    setArray<PropListArrayNode<SimpleTypeArrayNode<float>*>>(key, values);
}
void PropList::SetValue(const std::string& key, float value) {
    setScalar<SimpleTypeArrayNode<float>>(key, value);
}
void PropList::SetValue(const std::string& key, const std::list<unsigned long long>& values) {
    setArray<PropListArrayNode<SimpleTypeArrayNode<unsigned long long>*>>(key, values);
}
void PropList::SetValue(const std::string& key, unsigned long long value) {
    setScalar<SimpleTypeArrayNode<unsigned long long>>(key, value);
}
void PropList::SetValue(const std::string& key, const std::list<long long>& values) {
    setArray<PropListArrayNode<SimpleTypeArrayNode<long long>*>>(key, values);
}
void PropList::SetValue(const std::string& key, long long value) {
    setScalar<SimpleTypeArrayNode<long long>>(key, value);
}
void PropList::SetValue(const std::string& key, const std::list<long>& values) {
    setArray<PropListArrayNode<SimpleTypeArrayNode<long>*>>(key, values);
}
void PropList::SetValue(const std::string& key, long value) {
    setScalar<SimpleTypeArrayNode<long>>(key, value);
}
void PropList::SetValue(const std::string& key, const std::list<unsigned long>& values) {
    setArray<PropListArrayNode<SimpleTypeArrayNode<unsigned long>*>>(key, values);
}
void PropList::SetValue(const std::string& key, unsigned long value) {
    setScalar<SimpleTypeArrayNode<unsigned long>>(key, value);
}
void PropList::SetValue(const std::string& key, const std::list<unsigned short>& values) {
    setArray<PropListArrayNode<SimpleTypeArrayNode<unsigned short>*>>(key, values);
}
void PropList::SetValue(const std::string& key, unsigned short value) {
    setScalar<SimpleTypeArrayNode<unsigned short>>(key, value);
}
void PropList::SetValue(const std::string& key, const std::list<bool>& values) {
    setArray<PropListArrayNode<BoolPropNode*>>(key, values);
}
void PropList::SetValue(const std::string& key, bool value) { setScalar<BoolPropNode>(key, value); }
void PropList::SetValue(const std::string& key, const std::list<std::string>& values) {
    setArray<PropListArrayNode<StringPropNode*>>(key, values);
}
void PropList::SetValue(const std::string& key, const std::string& value) {
    setScalar<StringPropNode>(key, value);
}
void PropList::SetValue(const std::string& key, const std::list<std::wstring>& values) {
    setArray<PropListArrayNode<UnicodeStringPropNode*>>(key, values);
}
void PropList::SetValue(const std::string& key, const std::wstring& value) {
    setScalar<UnicodeStringPropNode>(key, value);
}

// The pointer is borrowed from this list. It is null for an absent key and for a key of another
// kind, and nothing is created.
PropList* PropList::GetPropList(const std::string& key) const {
    const PropListNode* node = find<PropListNode>(key);
    return node ? node->list.get() : nullptr;
}

// Never null, since a PropListNode makes its list on construction. A value of another kind under
// the key is lost to make room.
PropList* PropList::GetOrAddPropList(const std::string& key) {
    return findOrReplace<PropListNode>(key).list.get();
}

// Nested lists go with their nodes, so pointers from GetPropList and GetOrAddPropList dangle
// afterwards.
void PropList::Clear() { nodes_.clear(); }

// Appends to what the caller's list holds, and covers this level only; keys inside nested lists
// are not visited.
void PropList::GetKeys(std::list<std::string>& keys) const {
    for (const auto& entry : nodes_) keys.push_back(entry.first);
}

// Tells an absent key from one of another kind, which GetValue reports alike as false.
PropType PropList::GetValueType(const std::string& key) const {
    const auto found = nodes_.find(key);
    return found == nodes_.end() ? PropType::None : found->second->GetType();
}

}  // namespace zelcore::proplist
