// Started by the program-start tests: leaves a file in its working folder and ends.
#include <fstream>

int main(int argc, char**)
{
    std::ofstream("sibling_probe_ran.txt") << "args " << (argc - 1) << "\n";
    return 0;
}
