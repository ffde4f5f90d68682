/*
 * Stores an error on the generator's page port under an added reference; a null error or empty
 * port changes nothing.
 */
#include "vividoc_exporter/ButtonGeneratorData.h"

namespace vividoc {

void ReportButtonError(ButtonGenerator& generator, KIVErr error) {
    using Errors = kivclient::ErrorProcs<kivclient::SingleThreadedPlugIn>;
    const CROVPort port(generator.port);
    if (error == nullptr || port.empty()) return;
    port.proc<kivclient::ROVPortRows::SetKIVError>()(port.get(), Errors::addRef(error));
}

}  // namespace vividoc
