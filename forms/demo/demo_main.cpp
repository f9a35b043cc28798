// A window with a picture, a list, a button and a line control.
#include "forms/form.h"
#include "forms/program.h"

int main(int argc, char** argv)
{
    return forms::runProgram(argc, argv, "OrbekFormsDemo", [] {
        auto window = std::make_shared<forms::FormHandle<forms::Form>>(
            [] { return std::make_unique<forms::Form>("Form1"); });
        window->showAsStartup();
        return window;
    });
}
