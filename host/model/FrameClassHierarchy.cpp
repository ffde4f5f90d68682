// Where the frame classes stand among the host's classes. A class's parent is
// fixed by its first definition, so this runs before any family adds its
// parts to the frame classes.
#include "ModelRegistration.h"
#include "lintel/FrameClasses.h"
#include "lintel/inspect/ModelControl.h"

namespace model {

bool registerFrameClassHierarchy() {
    return LintelDefineModelClass(kTextFrameBaseClass.Get(), kInvalidClass.Get(), nullptr, 0) == 1 &&
           LintelDefineModelClass(kTextFrameBoss.Get(), kTextFrameBaseClass.Get(), nullptr, 0) == 1;
}

}  // namespace model
