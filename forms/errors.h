#pragma once
// The run-time errors of the layer: what the windows catch where they recover.
#include <stdexcept>
#include <string>

namespace forms {

// A failed platform call (missing folder, list index outside the list, a picture that cannot
// be saved, a program that cannot be started, a file that cannot be deleted).
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& what) : std::runtime_error(what) {}
};

} // namespace forms
