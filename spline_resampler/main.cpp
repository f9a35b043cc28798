// OrbekSub3: the console spline resampler started by the coefficient viewer.
#include "spline_resampler/resampler.h"

#include <filesystem>
#include <iostream>

int main()
{
    using namespace orbek::spline;
    std::cout << StartLine << std::endl;
    // The data files are found relative to the installation folder, wherever we were started.
    const std::filesystem::path folder = ownProgramFolder();
    std::error_code ec;
    if (folder.empty() || (std::filesystem::current_path(folder, ec), ec)) {
        std::cerr << "OrbekSub3: the folder of the program file cannot be made the working folder." << std::endl;
        return static_cast<int>(Failure::Internal);
    }
    const int code = runSplineResample({}, std::cerr);
    if (code == 0)
        std::cout << FinishedLine << '\n' << StopText << std::endl;
    return code;
}
