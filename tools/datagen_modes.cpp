/*
 * Turns the first command-line argument into a generator function and runs it on the inputs that
 * follow. The table in modes() drives the lookup, the argument count and the usage text alike. The
 * chosen function returns its whole set in memory before writeAll touches the output folder, so a
 * GenerateError while building leaves that folder as it was.
 */
#include "tools/datagen_modes.h"

#include "tools/ele_files.h"
#include "tools/mu_ele_files.h"

#include <ostream>

namespace orbek::datagen {

namespace {

GeneratedFiles eleMode(const std::vector<std::filesystem::path>& in)
{
    return generateElementFiles(in.at(0));
}

GeneratedFiles muEleMode(const std::vector<std::filesystem::path>& in)
{
    return generateElementCoefficientFiles(in.at(0));
}

void usage(std::ostream& err)
{
    err << "usage:\n";
    for (const Mode& m : modes())
        err << "  orbek_datagen " << m.name << ' ' << m.inputs << " <out dir>\n";
}

} // namespace

const std::vector<Mode>& modes()
{
    static const std::vector<Mode> list = {
        {"ele", "<source dir>", 1, &eleMode},
        {"mu_ele", "<source dir>", 1, &muEleMode},
    };
    return list;
}

int runDatagen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const Mode* mode = nullptr;
    for (const Mode& m : modes())
        if (!args.empty() && args[0] == m.name)
            mode = &m;
    // The 2 stands for the mode name and the output folder: "ele src out" has three arguments for
    // one input. The slice of inputs below relies on this check.
    if (!mode || args.size() != mode->inputCount + 2) {
        usage(err);
        return 2;
    }
    std::vector<std::filesystem::path> inputs(args.begin() + 1, args.end() - 1);
    const std::filesystem::path outDir = args.back();
    try {
        GeneratedFiles files = mode->generate(inputs);
        writeAll(outDir, files);
        out << mode->name << ": " << files.size() << " files written to " << outDir.string() << '\n';
        return 0;
    } catch (const GenerateError& e) {
        err << "orbek_datagen " << mode->name << ": " << e.what() << '\n';
        return 1;
    }
}

} // namespace orbek::datagen
