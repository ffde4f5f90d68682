/*
 * Counts the records of the current session, giving zero when there is no session.
 */
#include "testing/SessionTesting.h"

#include "SessionImplementation.h"

namespace session_testing {

std::size_t liveRecords() {
    tolvo::tamsel_canvas::session_t* session = tolvo::tamsel_canvas::session_t::get_session();
    return session ? session->implementation().records.size() : 0;
}

}  // namespace session_testing
