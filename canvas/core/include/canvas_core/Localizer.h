#pragma once

#include <memory>
#include <string>

namespace zelcore::config {

// The process-wide translator of message keys ("$$$/path/Key=Default text").
class Localizer {
public:
    Localizer() = default;
    Localizer(const Localizer&) = delete;
    Localizer& operator=(const Localizer&) = delete;
    virtual ~Localizer() = default;

    // Empty text means there is no translation.
    virtual std::wstring Localize(const char* messageKey) = 0;
};

// The installed localizer; std::logic_error when none is installed.
Localizer& get_localizer();
bool has_localizer();
// Installs `localizer` in place of the current one, which is deleted; null uninstalls.
void install_localizer(std::unique_ptr<Localizer> localizer);

}  // namespace zelcore::config
