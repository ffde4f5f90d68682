#pragma once

#include "canvas_formatting/FormatBase.h"

namespace tolvo {
inline namespace version_1 {

// An element of the literal format: the bag's description, the atom's type and
// how many items were written inside it so far.
class kvl_cel_format_element : public format_element_base {
public:
    kvl_cel_format_element(name_t tag, std::string description, const std::type_info* type)
        : format_element_base(tag), description_m(std::move(description)), type_m(type) {}
    std::unique_ptr<format_element_base> clone() const override {
        return std::make_unique<kvl_cel_format_element>(*this);
    }

    const std::string& description() const noexcept { return description_m; }
    const std::type_info* type() const noexcept { return type_m; }
    std::size_t count() const noexcept { return count_m; }
    void add_item() noexcept { ++count_m; }

private:
    std::string description_m;
    const std::type_info* type_m = nullptr;
    std::size_t count_m = 0;
};

// Writes values in the literal syntax of the canvas expression language, so
// that the expression parser reads the text back as one expression.
class kvl_cel_format : public format_base {
public:
    std::unique_ptr<format_base> clone() const override { return std::make_unique<kvl_cel_format>(*this); }

    void begin_format(std::ostream& os) override;
    void begin_bag(std::ostream& os, const std::string& description) override;
    void begin_sequence(std::ostream& os) override;
    void begin_atom(std::ostream& os, const std::type_info& type) override;

    // The text of the atom on top: a string quoted, a name with its at sign
    // (none for a key) in the form that reads back, other text as it is.
    virtual void atom_text(std::ostream& os, const std::string& text);
    // A double atom's number in a form that reads back exactly.
    virtual void atom_number(std::ostream& os, double value);

protected:
    void stack_event(std::ostream& os, bool is_push) override;
    virtual void handle_atom(std::ostream& os, bool is_push);

private:
    kvl_cel_format_element& element_n(std::size_t n);
    // An atom inside a dictionary entry is its key when it comes first.
    bool is_entry_atom() const noexcept;
    bool is_key_atom();
    void write_indent(std::ostream& os) const;
};

}  // namespace version_1
}  // namespace tolvo
