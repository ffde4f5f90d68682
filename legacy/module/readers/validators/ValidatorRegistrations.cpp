// One validator per table class, registered when the module is loaded.
#include "KeepValidators.h"
#include "NameValidators.h"
#include "PageValidators.h"
#include "RunValidators.h"
#include "TSLinkValidator.h"
#include "TSParaStyleValidator.h"
#include "TSPubValidator.h"
#include "TSSegmentValidator.h"
#include "TSStoryValidator.h"
#include "tsrecovery/TSValidatorRegistry.h"

#include <memory>

namespace {

template <typename Validator>
TSValidatorRegistry::Factory make() {
    // The lambda captures nothing and builds a new validator on each call, so names seen by one
    // instance do not carry over to the next.
    return [] { return std::make_unique<Validator>(); };
}

// Nothing refers to this array by name; constructing its elements does the registering. A class
// added here also needs an entry in the Registry test, which compares the whole map.
const TSValidatorRegistration kRegistrations[] = {
    {16, make<TSLinkValidator>()},    {18, make<TSTSRKValidator>()},      {19, make<TSFaceNameValidator>()},
    {21, make<TSColorValidator>()},   {32, make<TSCrossRefValidator>()},  {33, make<TSPageRefValidator>()},
    {49, make<TSLayerValidator>()},   {50, make<TSDefaultValidator>()},   {24, make<TSPubValidator>()},
    {11, make<TSPFMTValidator>()},    {12, make<TSTFMTValidator>()},      {28, make<TSCFMTValidator>()},
    {26, make<TSStoryValidator>()},   {5, make<TSPageValidator>()},       {47, make<TSMasterPageValidator>()},
    {25, make<TSSegmentValidator>()}, {20, make<TSParaStyleValidator>()},
};

}  // namespace
