#pragma once
// Text bytes of the data files in the system locale's encoding, to and from the UTF-8 texts of
// the controls.
#include <string>

namespace forms {

std::string fromLocal8Bit(const std::string& bytes);
std::string toLocal8Bit(const std::string& utf8);

} // namespace forms
