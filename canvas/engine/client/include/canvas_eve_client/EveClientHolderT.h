#pragma once

#include "canvas_basic_sheet/BasicSheetT.h"
#include "canvas_eve/EveT.h"
#include "canvas_eve_client/CleanupListT.h"
#include "canvas_eve_client/EveActionTreeT.h"
#include "canvas_eve_client/EveClientRecordT.h"
#include "canvas_values/DictionaryT.h"

#include <boost/signals2/signal.hpp>

#include <string>

namespace tolvo {
inline namespace version_1 {

// Everything one realised player-hosted layout owns. Its flush is queued in
// the enclosing layout's record for as long as it lives. The members go in
// the reverse of their order here: the deleters free the placeholder views
// before the sheet and the engine that point at them.
class eve_client_holder_t {
public:
    explicit eve_client_holder_t(eve_client_record_t& parent_actions);
    eve_client_holder_t(const eve_client_holder_t&) = delete;
    eve_client_holder_t& operator=(const eve_client_holder_t&) = delete;
    ~eve_client_holder_t();

    eve_t layout;
    basic_sheet_t layout_sheet;
    cleanup_list_t deleters;
    dictionary_t contributing;
    boost::signals2::signal<void()> changed;
    eve_action_tree_t actions;
    eve_client_record_t& parent_actions;
    eve_client_record_t::position_t flush_position;
    std::string resource_path;
};

}  // namespace version_1
}  // namespace tolvo
