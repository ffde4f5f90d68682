/*
 * Makes and releases graphics-manager objects through procedures looked up by name at each call.
 * Every maker runs the same path: look up the procedure, call it, and let ownedResult turn an
 * error into null. A non-null result belongs to the caller, who gives it back through
 * releaseROVObject.
 */
#include "ModelKIV.h"

#include "kiv/kiv_base.h"
#include "kiv/kiv_rov.h"
#include "lintel/GRUser.h"

namespace model {
namespace {

template <class Procedure>
Procedure bound(const char* iface, const char* shortName, const char* fullName) {
    // The name must belong to the procedure type given as template argument, since the cast checks
    // nothing.
    const KIVAcquireProc acquire = GRUser::Instance()->GetAcquireProc();
    return acquire ? reinterpret_cast<Procedure>(acquire(iface, shortName, fullName)) : nullptr;
}

// The model keeps no error of the binding host: it answers "none" instead.
KIVContainer ownedResult(KIVErr error, KIVContainer made) {
    // A null error means success. Otherwise both the error and anything already made are released
    // here, because the caller sees only null and could free neither.
    if (error == nullptr) return made;
    if (auto release = bound<KIVErrorReleaseProc>("KIVErrorInterface", "Release", "KIVErrorReleaseProc"))
        release(error);
    releaseROVObject(made);
    return nullptr;
}

}  // namespace

KIVContainer newROVBaseColorSpace(std::int32_t family) {
    auto make = bound<ROVNewColorSpaceBaseProcV5>("ROVNewColorSpaceInterface", "NewBaseColorSpace",
                                                  "ROVNewColorSpaceBaseProcV5");
    if (!make) return nullptr;
    KIVContainer made = nullptr;
    const KIVErr error = make(&made, family, 0);
    return ownedResult(error, made);
}

KIVContainer newROVDictionary() {
    auto make =
        bound<ROVNewDictionaryProc>("ROVNewDictionaryInterface", "NewDictionary", "ROVNewDictionaryProc");
    if (!make) return nullptr;
    KIVContainer made = nullptr;
    const KIVErr error = make(&made);
    return ownedResult(error, made);
}

void releaseROVObject(KIVContainer object) {
    if (object == nullptr) return;
    if (auto release =
            bound<KIVReleaseContainerProc>("KIVContainerInterface", "Release", "KIVReleaseContainerProc"))
        release(object);
}

}  // namespace model
