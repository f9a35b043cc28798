#pragma once
// Message box, input box, program start and file deletion through small interfaces, so that
// tests record them and answer them; letting pending events run; ending the program.
#include <memory>
#include <optional>
#include <string>

namespace forms {

enum class MsgIcon { None, Exclamation, Information, Question, Critical };
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgResult { Ok, Cancel, Yes, No };
enum class WindowStyle { Normal, Hidden };

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // `title` is never empty here: the default title is already filled in.
    virtual MsgResult show(const std::string& text, MsgIcon icon, MsgButtons buttons,
                           const std::string& title) = 0;
};

class InputBoxService {
public:
    virtual ~InputBoxService() = default;
    // OK gives the text in the box, Cancel "".
    virtual std::string show(const std::string& prompt, const std::string& title,
                             const std::string& defaultText) = 0;
};

class ProgramStarterService {
public:
    virtual ~ProgramStarterService() = default;
    // Starts the program file `name` without waiting for it; failure throws Error.
    virtual void start(const std::string& name, WindowStyle style) = 0;
};

class FileDeleterService {
public:
    virtual ~FileDeleterService() = default;
    // Deletes one file; failure (also a missing file) throws Error.
    virtual void remove(const std::string& path) = 0;
};

class ProgramEnderService {
public:
    virtual ~ProgramEnderService() = default;
    // Ends the program at once; the real one does not return.
    virtual void end() = 0;
};

// The services in use by this program. The real ones (Qt) are in place from the start; tests
// put recording ones in (forms/testing.h) and window code stays the same.
struct Services {
    std::shared_ptr<MessageBoxService> messageBox;
    std::shared_ptr<InputBoxService> inputBox;
    std::shared_ptr<ProgramStarterService> programStarter;
    std::shared_ptr<FileDeleterService> fileDeleter;
    std::shared_ptr<ProgramEnderService> programEnder;
};
Services& services();
// The real services: Qt dialogs, QProcess::startDetached, file removal, immediate exit.
Services realServices();

// The program's default title (its name, "OrbekSub1"), used by boxes without a title.
void setProgramTitle(const std::string& title);
const std::string& programTitle();

// A message box; the text is shown exactly as given (plain text, blanks kept). No title
// (nullopt) gives the program's default title.
MsgResult msgBox(const std::string& text, MsgIcon icon = MsgIcon::None,
                 MsgButtons buttons = MsgButtons::Ok,
                 const std::optional<std::string>& title = std::nullopt);
// An input box: OK gives the text, Cancel "".
std::string inputBox(const std::string& prompt,
                     const std::optional<std::string>& title = std::nullopt,
                     const std::string& defaultText = "");
// Starts a program by file name: "OrbekMenu.exe" is the program file OrbekMenu (with or
// without ".exe") beside the running program, no arguments, not waited for. A missing or
// unstartable program throws Error.
void startProgram(const std::string& name, WindowStyle style = WindowStyle::Normal);
// Deletes a file: a relative path ("mix\\a.mix1") is taken from the working folder, letter
// case ignored. Failure throws Error.
void deleteFile(const std::string& path);
// Ends the program at once: no unload or close handler runs.
void endProgram();

// Lets the pending events run once. A user event for a handler that is running already is
// dropped, so a second click cannot run inside the first.
void doEvents();

// The folder of the running program file.
std::string programFolder();
// The program file that startProgram(name) would start, "" when there is none.
std::string siblingProgram(const std::string& name);

} // namespace forms
