#pragma once
// The entry of a window program.
#include <functional>
#include <memory>
#include <string>

namespace forms {

// Makes the folder of the program file the working folder, creates the application (it does
// not quit when its last window is hidden), sets the program's default title to `name`, calls
// `start` (which creates the first window, usually FormHandle::showAsStartup) and runs the
// events. What `start` returns (the program's windows and data) lives until the end.
int runProgram(int argc, char** argv, const std::string& name,
               const std::function<std::shared_ptr<void>()>& start);

// Makes the folder of the program file the working folder; runProgram does it first.
void enterProgramFolder();

} // namespace forms
