// orbek_datagen: generates the delivered data files from the published source tables.
#include "tools/datagen_modes.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return orbek::datagen::runDatagen(args, std::cout, std::cerr);
}
