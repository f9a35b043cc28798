// orbek_make_mu_mix: generates the delivered material files of mu_mix/.
#include "tools/make_mu_mix.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return orbek::datagen::runMakeMuMix(args, std::cout, std::cerr);
}
