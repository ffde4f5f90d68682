#pragma once

#include <string>

namespace vintrel_private {

class RadixaData;

// The tables as text for inspection: radical-stroke lines in the database text's
// own shape, then each block's readings and dictionary positions.
class RadixaTextDump {
public:
    explicit RadixaTextDump(const RadixaData& data) : data_(data) {}

    std::string text() const;

private:
    const RadixaData& data_;
};

}  // namespace vintrel_private
