#pragma once

#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_base.h"
#include "kiv/kiv_proc_list.h"
#include "kiv/kiv_rov.h"

#include <string>

namespace kivhost_tests {

// A procedure of the binding host, asked the way any client asks: by
// interface and full name (the short name is left empty; the host ignores it).
template <typename Procedure>
Procedure hostProc(const char* interfaceName, const char* fullName) {
    return reinterpret_cast<Procedure>(KIVHost_GetAcquireProc()(interfaceName, "", fullName));
}

// A row of a listed interface by its slot, asked by the list's full name and
// typed by the list.
template <typename List, int Slot>
kiv::ProcAt<List, Slot> listedProc() {
    return hostProc<kiv::ProcAt<List, Slot>>(List::kName, List::kRows[Slot].fullName);
}

// The drawing protocol and the graphics-state queries every host port answers.
struct PortRows {
    static constexpr const char* kName = "ROVPortInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_PORT_PROCS)
};
struct GStatePortRows {
    static constexpr const char* kName = "ROVGStatePortInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_GSTATE_PORT_PROCS)
};

template <PortRows::Slot Slot>
kiv::ProcAt<PortRows, Slot> portRow() {
    return listedProc<PortRows, Slot>();
}

inline KIVAtom atom(const char* text) {
    static auto make = hostProc<KIVNewStringAtomProc>("KIVStringInterface", "KIVNewStringAtomProc");
    return make(text);
}

inline void dropAtom(KIVAtom atom) {
    static auto drop = hostProc<KIVDeleteStringAtomProc>("KIVStringInterface", "KIVDeleteStringAtomProc");
    drop(atom);
}

// An atom held for the scope.
class HeldAtom {
public:
    explicit HeldAtom(const char* text) : atom_(atom(text)) {}
    ~HeldAtom() { dropAtom(atom_); }
    HeldAtom(const HeldAtom&) = delete;
    HeldAtom& operator=(const HeldAtom&) = delete;
    operator KIVAtom() const { return atom_; }

private:
    KIVAtom atom_;
};

inline std::string errorText(KIVErr error) {
    char text[200];
    KIVHost_ErrorText(error, text, sizeof text);
    return text;
}

// The error's text, and the error released.
inline std::string takeErrorText(KIVErr error) {
    std::string text = errorText(error);
    KIVHost_ErrorRelease(error);
    return text;
}

// The stand-in's refusal of bad arguments, as KIVHost_ErrorText writes it (the
// component, the id 0x4B02, the message).
inline const std::string kInvalidArgument = "KIVHost/19202: invalid argument";

template <int Tag>
int KIV_CALL taggedProc() {
    return Tag;
}

using TaggedProc = int(KIV_CALL*)();

}  // namespace kivhost_tests
