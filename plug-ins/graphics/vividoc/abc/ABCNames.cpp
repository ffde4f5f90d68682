/*
 * Builds the two kinds of multiname: one namespace for a QName, a whole set for a Multiname.
 */
#include "vividoc_abc/ABCNames.h"

namespace orsk {

ABCMultiname ABCMultiname::MakeQName(const ABCNamespace& ns, const std::string& name) {
    return {kQName, {ns}, name};
}

ABCMultiname ABCMultiname::MakeMultiname(const ABCNamespaceSet& set, const std::string& name) {
    return {kMultiname, set.namespaces, name};
}

}  // namespace orsk
