// The expansions of an interface's procedure list. An SDK header keeps each
// interface as one list, ROW(shortName, FullNameProc, return, (parameters))
// per procedure in binding order; the typedefs, a binder's slots and names,
// and the types behind each slot all come from that list, so an entry cannot
// be added to one of them and not the others.
#pragma once

#define KIV_PROC_TYPEDEF(shortName, fullName, answer, parameters)                                            \
    typedef answer(KIV_CALL* fullName) parameters;
#define KIV_PROC_TYPEDEFS(LIST) LIST(KIV_PROC_TYPEDEF)

#include "kiv/kiv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// The answer of a row the SDK lists by name only, its signature not written
// yet: binding still finds it by its names, but nobody can complete the type,
// so nothing calls the row through its list until the row is described. The
// two say what the row answers: an error handle, or a container, a number or
// nothing. Such rows take (void) until then.
typedef struct KIVUndescribedErrorAnswer KIVUndescribedErr;
typedef struct KIVUndescribedValueAnswer KIVUndescribedValue;

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus

#include <cstddef>
#include <iterator>
#include <tuple>
#include <type_traits>

namespace kiv {

// One procedure as a binder asks for it; an empty row ends a table.
struct ProcNames {
    const char* shortName;
    const char* fullName;
};

// Closes a list's type row, which the expansion leaves with a trailing comma.
struct EndOfProcList {};

template <typename... Procedures>
struct ProcTypes {
    using Tuple = std::tuple<Procedures...>;
};

// The procedure type of a slot of a listed interface.
template <typename List, int Slot>
using ProcAt = std::tuple_element_t<Slot, typename List::Procedures::Tuple>;

template <typename Procedure>
struct ProcAnswer;
template <typename Answer, typename... Parameters>
struct ProcAnswer<Answer(KIV_CALL*)(Parameters...)> {
    using type = Answer;
};

// Whether a procedure answers an error handle, which a host that lacks the row
// answers with "not implemented", rather than a value, answered 0 instead.
template <typename Procedure>
inline constexpr bool kAnswersError = std::is_same_v<typename ProcAnswer<Procedure>::type, KIVErr> ||
                                      std::is_same_v<typename ProcAnswer<Procedure>::type, KIVUndescribedErr>;

}  // namespace kiv

#define KIV_PROC_LIST_SLOT(shortName, fullName, answer, parameters) shortName,
#define KIV_PROC_LIST_NAMES(shortName, fullName, answer, parameters) {#shortName, #fullName},
#define KIV_PROC_LIST_TYPE(shortName, fullName, answer, parameters) fullName,

// The members a binder's table of one interface needs: the slots, the rows in
// binding order ended by an empty row (kRowCount leaves it out) and the types.
#define KIV_PROC_LIST_MEMBERS(LIST)                                                                          \
    enum Slot : int { LIST(KIV_PROC_LIST_SLOT) };                                                            \
    static constexpr ::kiv::ProcNames kRows[] = {LIST(KIV_PROC_LIST_NAMES){}};                               \
    static constexpr int kRowCount = static_cast<int>(std::size(kRows)) - 1;                                 \
    using Procedures = ::kiv::ProcTypes<LIST(KIV_PROC_LIST_TYPE)::kiv::EndOfProcList>;

#endif
