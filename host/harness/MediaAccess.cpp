/*
 * Makes an object of the given class and leaves its provider interface to a reference-holding
 * pointer.
 */
#include "harness/MediaAccess.h"

#include "lintel/CreateObject.h"

namespace harness {

InterfacePtr<IMediaAccessProvider> CreateMediaAccessProvider(ClassID providerClass) {
    return InterfacePtr<IMediaAccessProvider>(CreateObject<IMediaAccessProvider>(providerClass));
}

}  // namespace harness
