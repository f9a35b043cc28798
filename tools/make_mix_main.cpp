// orbek_make_mix: generates the delivered material files of mix/ from the element files.
#include "tools/make_mix.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return orbek::datagen::runMakeMix(args, std::cout, std::cerr);
}
