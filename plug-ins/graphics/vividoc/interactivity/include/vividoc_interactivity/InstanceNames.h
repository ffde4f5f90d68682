#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vividoc {

// The instance names of one movie's buttons and hyperlinks, each handed out
// once, since the runtime finds an item by its name and would find the first
// of two alike.
class InstanceNames {
public:
    // The ASCII names the document's buttons carry are theirs: no generated
    // name takes one.
    explicit InstanceNames(const std::vector<std::u16string>& documentNames);

    // The button's own name made ASCII; when an earlier item has that name
    // already, the first of it with "_2", "_3" ... appended that is free.
    std::string Own(std::u16string_view name);
    // prefix + number, the number raised past every name that is taken; the
    // number is left at the one used.
    std::string Generated(const std::string& prefix, std::uint32_t& number);

private:
    bool taken(const std::string& name) const { return used_.count(name) || reserved_.count(name); }
    std::string handOut(std::string name);

    std::unordered_set<std::string> reserved_;
    std::unordered_set<std::string> used_;
};

}  // namespace vividoc
