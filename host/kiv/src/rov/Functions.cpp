/*
 * Describes functions as host objects that carry a type and their numbers of inputs and outputs,
 * with nothing to evaluate. Other host code makes them through newFunction, and the registered
 * getters read the fields back through one shared query helper. The fields are set at creation and
 * none of the procedures here changes them.
 */
#include "RovServices.h"
#include "core/Containers.h"
#include "core/ListedRows.h"
#include "core/ROVColorImageLists.h"
#include "core/Registry.h"
#include "core/ServiceQuery.h"
#include "kiv/kiv_rov.h"

namespace kivhost {
namespace {

constexpr const char* kSignature = "ROVHostFunction";

// What a function is, not what it computes: callers only hand functions on.
struct Function {
    KIVInt32 type = 0;
    KIVInt32 inputs = 0;
    KIVInt32 outputs = 0;
};

void KIV_CALL destroyFunction(void* instance) { delete static_cast<Function*>(instance); }

// The answer writes through the getter's out pointer without testing it, so the getter passes that
// pointer as hasOut for queryInstance to judge beforehand.
template <typename Answer>
KIVErr query(KIVContainer container, const char* procedure, bool hasOut, Answer answer) {
    return queryInstance<Function>(container, kSignature, procedure, hasOut, answer);
}

KIVErr KIV_CALL getType(KIVContainer function, KIVInt32* type) {
    return query(function, "ROVFunctionGetTypeProc", type, [&](const Function& f) { *type = f.type; });
}

KIVErr KIV_CALL getDimIn(KIVContainer function, KIVInt32* inputs) {
    return query(function, "ROVFunctionGetDimInProc", inputs, [&](const Function& f) { *inputs = f.inputs; });
}

KIVErr KIV_CALL getDimOut(KIVContainer function, KIVInt32* outputs) {
    return query(function, "ROVFunctionGetDimOutProc", outputs,
                 [&](const Function& f) { *outputs = f.outputs; });
}

// Equal when they are one object or alike in every described field.
KIVErr KIV_CALL functionEqual(KIVContainer function, KIVContainer other, KIVInt32* equal) {
    static const char* procedure = "ROVFunctionFunctionEqualProc";
    return query(function, procedure, equal, [&](const Function& f) {
        // When the other container is not a function of this host, g is null and the answer is 0
        // rather than an error. One object compared with itself needs no case of its own, since
        // its fields match.
        auto* g = static_cast<Function*>(hostInstance(other, kSignature, procedure));
        *equal = g && f.type == g->type && f.inputs == g->inputs && f.outputs == g->outputs;
    });
}

}  // namespace

KIVContainer newFunction(KIVInt32 type, KIVInt32 inputs, KIVInt32 outputs) {
    // Filled by position, so the order of the struct's fields matters: newFunction(2, 1, 3) has
    // type 2, one input and three outputs.
    return newHostObject(kSignature, {"ROVFunctionInterface"}, new Function{type, inputs, outputs},
                         &destroyFunction);
}

void registerFunctionInterface() {
    registerHostInterface<ROVFunctionList>(
        "ROVFunctionInterface", {
                                    {"GetType", "ROVFunctionGetTypeProc", &getType},
                                    {"GetDimIn", "ROVFunctionGetDimInProc", &getDimIn},
                                    {"GetDimOut", "ROVFunctionGetDimOutProc", &getDimOut},
                                    {"FunctionEqual", "ROVFunctionFunctionEqualProc", &functionEqual},
                                });
}

}  // namespace kivhost
