/*
 * Sets up the process and Qt in a fixed order, then runs the event loop; the working folder is
 * changed before the application exists.
 */
#include "forms/program.h"

#include <clocale>
#include <filesystem>
#include <system_error>

#include <QApplication>

#include "forms/services.h"

namespace forms {

void enterProgramFolder()
{
    std::error_code ec;
    // A failure is ignored and the old working folder stays.
    std::filesystem::current_path(programFolder(), ec);
}

int runProgram(int argc, char** argv, const std::string& name,
               const std::function<std::shared_ptr<void>()>& start)
{
    enterProgramFolder();
    QApplication app(argc, argv);
    // Qt takes the user's locale; numbers written with the C library stay with ".".
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QString::fromStdString(name));
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setQuitOnLastWindowClosed(false);
    setProgramTitle(name);
    // Declared after app, so the program's windows are destroyed before the application they need.
    const std::shared_ptr<void> program = start();
    return QApplication::exec();
}

} // namespace forms
