#pragma once

#include <string>

namespace vintrel_private {

class RadixaData;

// Writes a database in its binary form.
class RadixaBinaryWriter {
public:
    explicit RadixaBinaryWriter(const RadixaData& data) : data_(data) {}

    // False when a count or a reading does not fit its field: such a database
    // cannot be written without losing part of it.
    [[nodiscard]] bool fits() const;

    // The whole file's bytes; only meaningful when fits().
    [[nodiscard]] std::string bytes() const;

private:
    const RadixaData& data_;
};

}  // namespace vintrel_private
