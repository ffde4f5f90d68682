// Port calls kept to be made again: a port that keeps what is drawn into it
// (a flattening port) takes each protocol call it runs as a kept call, with
// its own references on the objects and copies of the matrices it was given,
// and later makes the same calls on another port, through that port's own
// newest interfaces, so whatever is stacked on the other port sees them.
#pragma once

#include "HostPort.h"
#include "core/ROVPortLists.h"

#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace kivhost {

// The port the kept calls are made on. A row the protocol answers hands back
// an error, which the target keeps; the replay stops at the first error the
// target holds after such a row, as the painter stops at an item's.
class PortReplay {
public:
    explicit PortReplay(KIVContainer target) : target_(target) {}
    ~PortReplay();
    PortReplay(const PortReplay&) = delete;
    PortReplay& operator=(const PortReplay&) = delete;

    // False once the target holds an error.
    bool goesOn() const { return held_ == nullptr; }
    // The error the target held when the replay stopped [new], or null.
    KIVErr takeError();

    // A row the list says answers an error is checked; the others answer
    // nothing, or a number the replay has no use for.
    template <ROVPortList::Slot Slot, typename... Arguments>
    void call(Arguments... arguments) {
        using Procedure = kiv::ProcAt<ROVPortList, Slot>;
        void* procedure = procedureOf(Slot);
        if (procedure == nullptr || !goesOn()) return;
        if constexpr (kiv::kAnswersError<Procedure>)
            answered(reinterpret_cast<Procedure>(procedure)(target_, arguments...));
        else
            reinterpret_cast<Procedure>(procedure)(target_, arguments...);
    }

private:
    void* procedureOf(ROVPortList::Slot slot);
    void answered(KIVErr error);

    KIVContainer target_;
    // Each row's procedure on the target, looked up at its first call.
    std::map<ROVPortList::Slot, void*> procedures_;
    void* getError_ = nullptr;
    KIVErr held_ = nullptr;
};

// An argument as the kept call holds it: numbers and atoms (which live as long
// as the process) as they are, objects with a reference, matrices copied.
template <typename T>
struct Kept {
    explicit Kept(T value) : value(value) {}
    T get() const { return value; }
    T value;
};
template <>
struct Kept<KIVContainer> {
    explicit Kept(KIVContainer object) : held(object) {}
    KIVContainer get() const { return held.get(); }
    HeldObject held;
};
template <>
struct Kept<const KIVMatrix*> {
    explicit Kept(const KIVMatrix* matrix) {
        if (matrix) copy = *matrix;
    }
    const KIVMatrix* get() const { return copy ? &*copy : nullptr; }
    std::optional<KIVMatrix> copy;
};

// Whether a row's calls are kept: the drawing and state rows, not the
// questions and not the dictionary's entries.
bool keepsRow(ROVPortList::Slot slot);

template <ROVPortList::Slot Slot, typename... Arguments>
KeptCall keptCall(Arguments... arguments) {
    return [kept = std::make_tuple(Kept<Arguments>(arguments)...)](PortReplay& replay) {
        std::apply([&](const auto&... each) { replay.call<Slot>(each.get()...); }, kept);
    };
}

// SetLineDash's lengths are copied with it.
KeptCall keptLineDash(float phase, KIVInt32 count, const float* lengths);

}  // namespace kivhost
