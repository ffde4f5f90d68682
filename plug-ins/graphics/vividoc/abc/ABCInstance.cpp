/*
 * Creates an instance's initialiser methods in the unit, recording each index before returning the
 * method to be filled in.
 */
#include "vividoc_abc/ABCInstance.h"

#include "vividoc_abc/ABCFile.h"

namespace orsk {

ABCMethod& ABCInstance::NewInstanceInitializer() {
    instanceInitializer = unit_.NewMethod();
    return unit_.Method(instanceInitializer);
}

ABCMethod& ABCInstance::NewClassInitializer() {
    classInitializer = unit_.NewMethod();
    return unit_.Method(classInitializer);
}

}  // namespace orsk
