#pragma once
// vorn2-bench --export uitwissel-tijdvak|uitwissel-periode PATH: the exchange
// file of the department that ran, with the settings of the INI file in
// VORN2_HOME and, with --clock, a fixed date and time.

#include <cstdint>
#include <optional>
#include <string>

class CDruv98Doc;

bool IsUitwisselExport(const std::string& soort);
// False, with fout, when the file was not written.
bool SchrijfUitwisselExport(CDruv98Doc& doc, const std::string& soort, const std::string& pad,
                            std::optional<std::int64_t> klok, std::string& fout);
