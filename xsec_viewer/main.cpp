/*
 * Creates the shared program object, shows its main window and runs the forms loop.
 */
#include "forms/program.h"
#include "xsec_viewer/xsec_windows.h"

int main(int argc, char** argv)
{
    return forms::runProgram(argc, argv, "OrbekSub1", [] {
        auto program = std::make_shared<xsec::Sub1Program>();
        program->form1.showAsStartup();
        return program;
    });
}
