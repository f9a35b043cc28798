// A window program on forms::runProgram: reports its working folder and its settings to the
// file named by FORMS_PROBE_OUT, hides its window and ends through endProgram.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QTimer>

#include "forms/form.h"
#include "forms/program.h"

int main(int argc, char** argv)
{
    return forms::runProgram(argc, argv, "OrbekProbe", [] {
        auto window = std::make_shared<forms::FormHandle<forms::Form>>(
            [] { return std::make_unique<forms::Form>("Form1"); });
        (*window)->onUnload = [] { std::_Exit(3); };
        window->showAsStartup();
        QTimer::singleShot(0, [window] {
            (*window)->hide(); // the last window hidden: the program stays
            QTimer::singleShot(50, [] {
                const char* out = std::getenv("FORMS_PROBE_OUT");
                std::ofstream f(out ? out : "entry_probe.txt");
                f << std::filesystem::current_path().string() << "\n"
                  << QApplication::quitOnLastWindowClosed() << "\n"
                  << forms::programTitle() << "\n"
                  << 0.5 << "\n";
                f.close();
                forms::endProgram();
            });
        });
        return window;
    });
}
