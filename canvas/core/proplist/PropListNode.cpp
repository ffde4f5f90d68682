/*
 * Creates each node's nested list up front, here where PropList is complete.
 */
#include "canvas_core/proplist/PropList.h"
#include "canvas_core/proplist/PropNodes.h"

namespace zelcore::proplist {

PropListNode::PropListNode() : list(std::make_unique<PropList>()) {}
PropListNode::~PropListNode() = default;

}  // namespace zelcore::proplist
