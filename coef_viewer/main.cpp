/*
 * Builds the shared Sub2Program and shows its form1 as the startup window.
 */
#include "coef_viewer/coef_windows.h"
#include "forms/program.h"

int main(int argc, char** argv)
{
    return forms::runProgram(argc, argv, "OrbekSub2", [] {
        auto program = std::make_shared<coef::Sub2Program>();
        program->form1.showAsStartup();
        return program;
    });
}
