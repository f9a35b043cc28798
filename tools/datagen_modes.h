#pragma once
// The generator's modes and its command line: orbek_datagen <mode> <inputs...> <out dir>.
#include "tools/datagen.h"

#include <iosfwd>

namespace orbek::datagen {

struct Mode {
    std::string_view name;   // first argument: "ele", "mu_ele", ...
    std::string_view inputs; // the inputs in the usage text: "<source dir>"
    std::size_t inputCount;
    // Builds and checks every file in memory; nothing is written when it throws.
    GeneratedFiles (*generate)(const std::vector<std::filesystem::path>& inputs);
};

// A new mode is a source file of its own and one entry in this list.
const std::vector<Mode>& modes();

// Runs one mode: the arguments after the program name. Returns the exit status; messages go to err.
int runDatagen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace orbek::datagen
