/*
 * Routes message boxes, input boxes, program starts, file deletion and program end through
 * replaceable service objects. The free functions look up the current object in services() at each
 * call, and the first call fills it with the real ones. A box without a title of its own takes the
 * program title. Program starts are resolved by siblingProgram, which searches only the folder
 * from programFolder. Failures to start a program or delete a file are thrown as Error.
 */
#include "forms/services.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>

#include "common/system_path.h"
#include "forms/errors.h"

namespace fs = std::filesystem;

namespace forms {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

class QtMessageBox : public MessageBoxService {
public:
    MsgResult show(const std::string& text, MsgIcon icon, MsgButtons buttons, const std::string& title) override
    {
        QMessageBox box;
        // Markup characters in the text are shown as written.
        box.setTextFormat(Qt::PlainText);
        box.setText(qs(text));
        box.setWindowTitle(qs(title));
        switch (icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        }
        switch (buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            box.setDefaultButton(QMessageBox::Ok);
            // The escape button is what Esc or closing the window counts as: here Ok, below Cancel
            // or No.
            box.setEscapeButton(QMessageBox::Ok);
            break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
            break;
        }
        switch (box.exec()) {
        case QMessageBox::Cancel: return MsgResult::Cancel;
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        default: return MsgResult::Ok;
        }
    }
};

class QtInputBox : public InputBoxService {
public:
    std::string show(const std::string& prompt, const std::string& title, const std::string& defaultText) override
    {
        QInputDialog dialog;
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setWindowTitle(qs(title));
        dialog.setLabelText(qs(prompt));
        dialog.setTextValue(qs(defaultText));
        // Cancelling returns an empty text, which callers cannot tell from an empty entry that was
        // accepted.
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return dialog.textValue().toStdString();
    }
};

class QtProgramStarter : public ProgramStarterService {
public:
    void start(const std::string& name, WindowStyle style) override
    {
        const std::string file = siblingProgram(name);
        if (file.empty())
            throw Error("the program \"" + name + "\" is not there");
        QProcess process;
        process.setProgram(qs(file));
        process.setArguments({});
        // The new program inherits the current working folder, which need not be the folder of its
        // file.
        process.setWorkingDirectory(QDir::currentPath());
        if (style == WindowStyle::Hidden) {
            // No window of its own: its console output goes nowhere.
            process.setStandardInputFile(QProcess::nullDevice());
            process.setStandardOutputFile(QProcess::nullDevice());
            process.setStandardErrorFile(QProcess::nullDevice());
        }
        // Detached: the call does not wait for the program to finish, and the program may outlive
        // this one.
        if (!process.startDetached())
            throw Error("the program \"" + name + "\" could not be started");
    }
};

class FsFileDeleter : public FileDeleterService {
public:
    void remove(const std::string& path) override
    {
        fs::path target;
        // Absolute paths are used as given; relative ones must first be resolved by
        // resolveSystemPath.
        if (fs::path(path).is_absolute()) {
            target = path;
        } else {
            auto resolved = orbek::resolveSystemPath(path);
            if (!resolved)
                throw Error("the file name \"" + path + "\" cannot be used");
            target = *resolved;
        }
        std::error_code ec;
        // Folders and paths that cannot be examined are reported as missing too.
        if (!fs::is_regular_file(target, ec))
            throw Error("the file \"" + path + "\" is not there");
        // remove returns false without an error code if the file vanished after the check; that
        // counts as a failure as well.
        if (!fs::remove(target, ec) || ec)
            throw Error("the file \"" + path + "\" could not be deleted");
    }
};

class ExitProgramEnder : public ProgramEnderService {
public:
    void end() override
    {
        // At once: no window gets a close or unload event on the way out.
        std::fflush(nullptr);
        // _Exit runs no destructors or exit handlers, so the C streams are flushed first. Buffers
        // of C++ file streams still open are not written.
        std::_Exit(0);
    }
};

std::string& titleStore()
{
    // Created on first use, so it is ready even for calls made during static initialisation.
    static std::string title;
    return title;
}

bool iequalsSuffix(const std::string& s, const std::string& suffix)
{
    // Keeps the subtraction in the index below from wrapping around.
    if (s.size() < suffix.size())
        return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) !=
            std::tolower(static_cast<unsigned char>(suffix[i])))
            return false;
    return true;
}

bool isProgramFile(const fs::path& p)
{
    const QFileInfo info(QString::fromStdString(p.string()));
    return info.isFile() && info.isExecutable();
}

} // namespace

Services realServices()
{
    Services s;
    s.messageBox = std::make_shared<QtMessageBox>();
    s.inputBox = std::make_shared<QtInputBox>();
    s.programStarter = std::make_shared<QtProgramStarter>();
    s.fileDeleter = std::make_shared<FsFileDeleter>();
    s.programEnder = std::make_shared<ExitProgramEnder>();
    return s;
}

Services& services()
{
    // Returned by reference, so a caller can swap a single service and later calls will use it.
    static Services current = realServices();
    return current;
}

void setProgramTitle(const std::string& title) { titleStore() = title; }

const std::string& programTitle()
{
    std::string& t = titleStore();
    // The application name is stored at the first read after the application exists and then kept;
    // before that the title stays empty and is looked up again next time.
    if (t.empty() && QCoreApplication::instance())
        t = QCoreApplication::applicationName().toStdString();
    return t;
}

MsgResult msgBox(const std::string& text, MsgIcon icon, MsgButtons buttons, const std::optional<std::string>& title)
{
    // A title given as an empty text is used as it is; only a missing one falls back.
    return services().messageBox->show(text, icon, buttons, title ? *title : programTitle());
}

std::string inputBox(const std::string& prompt, const std::optional<std::string>& title, const std::string& defaultText)
{
    return services().inputBox->show(prompt, title ? *title : programTitle(), defaultText);
}

void startProgram(const std::string& name, WindowStyle style) { services().programStarter->start(name, style); }

void deleteFile(const std::string& path) { services().fileDeleter->remove(path); }

void endProgram() { services().programEnder->end(); }

// Event handlers run inside this call, so the caller's state may have changed when it returns.
void doEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

std::string programFolder()
{
    std::error_code ec;
    // This works before the application object exists, which enterProgramFolder relies on when
    // runProgram calls it first.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return exe.parent_path().string();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath().toStdString();
    return fs::current_path().string();
}

std::string siblingProgram(const std::string& name)
{
    // Only plain names pass, so the result cannot lie outside the program's folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name == "." || name == "..")
        return {};
    std::string base = name;
    // "Report.EXE" becomes "Report", and then "Report" and "Report.exe" are tried; ".exe" alone
    // leaves nothing and is refused.
    if (iequalsSuffix(base, ".exe"))
        base.resize(base.size() - 4);
    if (base.empty())
        return {};
    const fs::path folder = programFolder();
    // Exact names go first, since the order of the folder scan is unspecified when names differ
    // only in case.
    for (const std::string& candidate : {base, base + ".exe"})
        if (isProgramFile(folder / candidate))
            return (folder / candidate).string();
    // The name as written in another letter case.
    std::error_code ec;
    // With the error code, a folder that cannot be read ends the search with an empty result and
    // no exception.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if ((orbek::sameNameIgnoringCase(entry, base) || orbek::sameNameIgnoringCase(entry, base + ".exe")) &&
            isProgramFile(it->path()))
            return it->path().string();
    }
    return {};
}

} // namespace forms
