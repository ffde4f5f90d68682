#pragma once

namespace zelui::controls {

// A toolkit button's integer value as a value of its own kind, so a sheet cell
// can hold exactly what a lock button shows.
struct ButtonValue {
    int value = 0;

    friend bool operator==(const ButtonValue&, const ButtonValue&) = default;
};

}  // namespace zelui::controls
