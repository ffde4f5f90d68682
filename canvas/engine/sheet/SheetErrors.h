#pragma once

// Every fixed text a sheet reports; a name is put between prefix and suffix.
namespace tolvo::error_text {

inline constexpr char input_cell_prefix[] = "input cell ";
inline constexpr char input_cell_suffix[] = " does not exist.";
inline constexpr char monitor_nonexistent[] = "Attempt to monitor nonexistent cell: ";
inline constexpr char stop_monitoring_nonexistent[] = "Attempt to stop monitoring nonexistent cell: ";
inline constexpr char cycle_detected[] = "cycle detected, consider using a relate { } clause.";
inline constexpr char input_variable_prefix[] = "input variable ";
inline constexpr char variable_prefix[] = "variable ";
inline constexpr char output_variable_prefix[] = "Output variable ";
inline constexpr char not_found_suffix[] = " not found.";
inline constexpr char cell_references_too_deep[] = "cell references nested too deeply.";

}  // namespace tolvo::error_text
