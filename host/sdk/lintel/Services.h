#pragma once

#include "Boss.h"
#include "ClassTable.h"
#include "ImplementationTable.h"

#include <map>
#include <vector>

namespace lintel {

// The providers of each service: every class that names a service provider
// (0x124), asked once which service it offers.
class Services {
public:
    void collect(const std::vector<ClassID>& providerClasses);
    const std::vector<ClassID>& providers(ServiceID service) const;
    // Start-up services: made and started now, shut down in reverse by stop().
    // The front layout view opens after them and closes before them.
    void start();
    void stop();
    void clear();

private:
    void openLayoutView();
    void closeLayoutView();

    std::map<ServiceID, std::vector<ClassID>> providers_;
    std::vector<ITSUnknown*> running_;        // counted start-up services
    ITSUnknown* layoutView_ = nullptr;        // counted while open
    std::vector<ITSUnknown*> layoutActions_;  // counted, told of the open view
};

void registerServiceClasses(ImplementationTable& implementations);

}  // namespace lintel
