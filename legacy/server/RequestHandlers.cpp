/*
 * Holds the code-to-handler map in a function-local static, so registrations in other files find
 * it constructed whatever their initialisation order.
 */
#include "RequestHandlers.h"

std::map<uint32_t, RequestHandler>& request_handlers() {
    static std::map<uint32_t, RequestHandler> handlers;
    return handlers;
}

HandlerRegistration::HandlerRegistration(uint32_t code, RequestHandler handler) {
    request_handlers()[code] = handler;
}
