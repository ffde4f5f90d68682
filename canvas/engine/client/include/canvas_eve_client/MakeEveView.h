#pragma once

#include "canvas_eve_client/BindLayout.h"
#include "canvas_eve_client/EveClientHolderT.h"
#include "canvas_sheet/SheetT.h"
#include "canvas_vm/VirtualMachine.h"
#include "canvas_vm/VmLookup.h"

#include <boost/any.hpp>

#include <functional>
#include <istream>
#include <memory>

namespace tolvo {
inline namespace version_1 {

// Builds a player-hosted layout from eve text: every view statement goes to
// create with its parent's Node and the factory token, and the layout keeps
// the adam sheet's contributing cells. The views go into a holder made here,
// so the token, which has to lead the factory to it, is made from it. The
// layout is not evaluated; the caller does that. A failure frees everything
// built so far.
template <typename Node, typename Token>
std::unique_ptr<eve_client_holder_t>
make_eve_view(std::istream& in, const line_position_t& position, const boost::any& root, const sheet_t& sheet,
              eve_client_record_t& parent_actions,
              const std::function<Node(name_t, const dictionary_t&, const Node&, const Token&)>& create,
              const std::function<Token(eve_client_holder_t&)>& make_token) {
    auto holder = std::make_unique<eve_client_holder_t>(parent_actions);
    const Token token = make_token(*holder);
    virtual_machine_t machine;
    vm_lookup_t functions;
    functions.install(machine);
    auto assemble = [&create, &token](const boost::any& parent, name_t class_name,
                                      const dictionary_t& parameters) -> boost::any {
        return create(class_name, parameters, boost::any_cast<const Node&>(parent), token);
    };
    parse_eve(in, position, root, bind_layout(assemble, holder->layout_sheet, machine));
    holder->contributing = sheet.contributing();
    return holder;
}

}  // namespace version_1
}  // namespace tolvo
