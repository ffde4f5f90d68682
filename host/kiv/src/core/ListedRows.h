#pragma once

#include "Registry.h"
#include "kiv/kiv_proc_list.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <variant>

namespace kivhost {

namespace listed {

constexpr bool sameName(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) ++a, ++b;
    return *a == *b;
}

}  // namespace listed

// One row of a registration table of a listed interface. The row is checked
// while the build evaluates it: its names must be a row of the interface's
// list and its procedure must have that row's type, or the build stops here.
template <typename List>
class ListedRow {
    using Types = typename List::Procedures::Tuple;
    static constexpr std::size_t kCount = static_cast<std::size_t>(List::kRowCount);

    template <std::size_t... I>
    static auto variantOf(std::index_sequence<I...>) -> std::variant<std::tuple_element_t<I, Types>...>;
    // The variant's index is the row's slot in the list.
    using Procedure = decltype(variantOf(std::make_index_sequence<kCount>()));

public:
    constexpr ListedRow() = default;
    template <typename Function>
    consteval ListedRow(const char* shortName, const char* fullName, Function* procedure)
        : shortName(shortName), fullName(fullName), procedure_(pick<0>(shortName, fullName, procedure)) {}

    constexpr int slot() const { return static_cast<int>(procedure_.index()); }
    void* procedure() const {
        return std::visit([](auto function) { return reinterpret_cast<void*>(function); }, procedure_);
    }

    const char* shortName = nullptr;
    const char* fullName = nullptr;

private:
    template <std::size_t I, typename Function>
    static consteval Procedure pick(const char* shortName, const char* fullName, Function* procedure) {
        if constexpr (I == kCount) {
            throw "a registered row is not in the interface's list, or has another type than the list's";
        } else {
            if constexpr (std::is_same_v<Function*, std::tuple_element_t<I, Types>>) {
                if (listed::sameName(shortName, List::kRows[I].shortName) &&
                    listed::sameName(fullName, List::kRows[I].fullName))
                    return Procedure(std::in_place_index<I>, procedure);
            }
            return pick<I + 1>(shortName, fullName, procedure);
        }
    }

    Procedure procedure_{};
};

// A registration table of a listed interface: the stand-in may leave rows out,
// but the rows it has follow the list's order, checked as the build evaluates it.
template <typename List>
class ListedTable {
public:
    consteval ListedTable(std::initializer_list<ListedRow<List>> rows) {
        int previous = -1;
        for (const ListedRow<List>& row : rows) {
            if (row.slot() <= previous) throw "a registered row is out of the interface list's order";
            previous = row.slot();
            rows_[count_++] = row;
        }
    }

    const ListedRow<List>* begin() const { return rows_.data(); }
    const ListedRow<List>* end() const { return rows_.data() + count_; }

private:
    std::array<ListedRow<List>, static_cast<std::size_t>(List::kRowCount)> rows_{};
    std::size_t count_ = 0;
};

template <typename List>
void registerHostInterface(const char* interfaceName, const ListedTable<List>& table) {
    for (const ListedRow<List>& row : table)
        registerRow(interfaceName, row.shortName, row.fullName, row.procedure());
}

}  // namespace kivhost
