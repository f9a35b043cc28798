#pragma once
// Windows that both viewers have: the start notice, the folder-and-name save dialogs (BMP and
// CSV) and the enlarged view's frame with its "Save as a BMP image" button. Each viewer builds
// them with its own texts; the coefficient viewer adds its own CSV "OK" and its own drawing.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "forms/form.h"

namespace xsec {

// Shown when the program was not started from the menu; "OK" and the frame's close box end
// the program.
class StartFromMenuNotice : public forms::Form {
public:
    explicit StartFromMenuNotice(const std::string& objectName = "Form9");

    forms::Label Label1{*this};
    forms::Shape Shape1{*this};
    forms::CommandButton Command1{*this};

    void Command1_Click();
    void Form_Unload();
};

// What differs between the programs' copies of a save dialog.
struct SaveDialogTexts {
    std::string objectName;  // "Form7"
    std::string caption;     // "Image Save"
    std::string title;       // Label3
    std::string prompt;      // Label2
    double width = 6390;     // client area, twips
    double height = 9615;
};

// A folder, drive and file list with a name box: the lists, the file click, "Cancel" and the
// opening are the same in every save dialog; "OK" is each dialog's own.
class FolderSaveDialog : public forms::Form {
public:
    forms::Label Label3{*this};
    forms::DriveListBox Drive1{*this};
    forms::DirListBox Dir1{*this};
    forms::FileListBox File1{*this};
    forms::Label Label2{*this};
    forms::TextBox Text1{*this};
    forms::CommandButton Command1{*this}; // "OK"
    forms::CommandButton Command2{*this}; // "Cancel"

    // The file list follows the folder list, the file list is read again, the name box is
    // emptied, the dialog is shown (modeless).
    void open();

    void Command2_Click();
    void Dir1_Change();
    void Drive1_Change();
    void File1_Click();

    // The file list's folder + the name box as typed + the extension. A name that would leave
    // the folder or that the file system cannot hold gets " This file name cannot be used "
    // and nothing.
    std::optional<std::filesystem::path> typedTarget() const;
    const std::string& extension() const { return extension_; }

protected:
    FolderSaveDialog(const SaveDialogTexts& texts, std::string extension);

private:
    std::string extension_;
};

// Whether a typed name (without its extension) can be used as a file name in the chosen
// folder: no \ / : * ? " < > |, no control character, not "." or "..", not longer than the
// file system holds. Blanks are kept as typed.
bool usableFileName(const std::string& name, const std::string& extension);

// Saves a picture's persistent image as a BMP file.
class ImageSaveDialog : public FolderSaveDialog {
public:
    // `picture` gives the picture to save (the enlarged view's Picture1).
    ImageSaveDialog(const SaveDialogTexts& texts, std::function<forms::PictureBox&()> picture);
    static SaveDialogTexts crossSectionTexts();

    void Command1_Click();

private:
    std::function<forms::PictureBox&()> picture_;
};

// Writes a table as CSV; what "OK" writes belongs to the program that owns the dialog.
class CsvSaveDialog : public FolderSaveDialog {
public:
    CsvSaveDialog(const SaveDialogTexts& texts, std::function<void(CsvSaveDialog&)> ok);
    static SaveDialogTexts crossSectionTexts();

    void Command1_Click() { ok_(*this); }

private:
    std::function<void(CsvSaveDialog&)> ok_;
};

// The enlarged view's window with its picture and its two buttons; the drawing and "Close"
// belong to each program.
class EnlargedViewFrame : public forms::Form {
public:
    forms::PictureBox Picture1{*this};
    forms::CommandButton Command1{*this}; // "Save as a BMP image"
    forms::CommandButton Command2{*this}; // "Close"

    // " The graph is not drawn " while nothing is drawn, otherwise the image save dialog opens.
    void Command1_Click();

protected:
    // `inUse` reads the program's EnlargedViewInUse; `dialog` gives its image save dialog.
    EnlargedViewFrame(const std::string& objectName, double width, double height,
                      std::function<int()> inUse, std::function<ImageSaveDialog&()> dialog);

private:
    std::function<int()> inUse_;
    std::function<ImageSaveDialog&()> dialog_;
};

// Light yellow of the buttons and the input boxes (&H00C0FFFF).
inline constexpr forms::Color LightYellow = forms::Color::fromBgr(0x00C0FFFF);

} // namespace xsec
