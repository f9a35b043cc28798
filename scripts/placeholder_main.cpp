// Stand-in for a program that is not built yet.
#include <cstdio>

int main()
{
    std::fprintf(stderr, "%s is not available in this build.\n", ORBEK_PROGRAM_NAME);
    return 1;
}
