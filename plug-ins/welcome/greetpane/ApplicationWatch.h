#pragma once

// The welcome state's document observer on the application's subject, for
// the document events (0x103) and the welcome events (0x110), from its
// making until its end.
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"

namespace greetpane {

class ApplicationWatch {
public:
    ApplicationWatch();
    ~ApplicationWatch();
    ApplicationWatch(const ApplicationWatch&) = delete;
    ApplicationWatch& operator=(const ApplicationWatch&) = delete;

private:
    InterfacePtr<ISubject> application_;
    InterfacePtr<IObserver> observer_;
};

}  // namespace greetpane
