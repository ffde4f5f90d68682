#pragma once

#include "kiv/inspect/kivhost.h"

#include <string>

namespace kivhost {

// A failure text the host reports (KIVReportError, refusals of bad input).
void reportLine(const std::string& line);
// Something a well-behaved client never does; the KIV fixture fails the test on it.
void protocolViolation(const std::string& line);
void registrationLine(const std::string& line);

std::string logText(KIVHostLog log);
void clearLog(KIVHostLog log);

}  // namespace kivhost
