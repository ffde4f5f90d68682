/*
 * Ties a layout's evaluation to an enclosing record: construction queues a flush there, and
 * destruction removes that entry, whose function captures this holder.
 */
#include "canvas_eve_client/EveClientHolderT.h"

namespace tolvo {
inline namespace version_1 {

eve_client_holder_t::eve_client_holder_t(eve_client_record_t& parent_actions)
    : actions([this] { layout.evaluate(eve_t::evaluate_relative, 0, 0); }),
      parent_actions(parent_actions),
      flush_position(parent_actions.add([this] { actions.flush(); })) {}

eve_client_holder_t::~eve_client_holder_t() { parent_actions.remove(flush_position); }

}  // namespace version_1
}  // namespace tolvo
