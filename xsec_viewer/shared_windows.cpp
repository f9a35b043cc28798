/*
 * Provides the smaller windows: a notice that ends the program, dialogs that save into a chosen
 * folder, and the frame around the enlarged graph. The base save dialog keeps the drive, folder
 * and file lists in step and turns a typed name into a checked target path; its image form writes
 * a picture there. The image dialog and the frame reach pictures, state and other dialogs through
 * callbacks, so they need no knowledge of the program that owns them.
 */
#include "xsec_viewer/shared_windows.h"

#include "forms/errors.h"

namespace xsec {

namespace {
const char* const Serif = "Times New Roman";
const forms::Color Blue = forms::Color::fromBgr(0x00FF0000);
} // namespace

// ---- start notice ----

StartFromMenuNotice::StartFromMenuNotice(const std::string& objectName) : forms::Form(objectName)
{
    setCaption("");
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setClientSize(6450, 2265);
    setStartCentered(true);
    Shape1.setPlace(360, 240, 5775, 855);
    Shape1.setBorderColor(forms::Color::fromBgr(0x000000FF));
    Label1.setPlace(720, 480, 5250, 405);
    Label1.setCaption("Please start from \"OrbekMenu.exe\"");
    Label1.setFont(Serif, 18);
    Label1.setTransparent(true);
    Command1.setPlace(2640, 1440, 1335, 615);
    Command1.setCaption("OK");
    Command1.setFont(Serif, 18);
    Command1.setBackColor(LightYellow);
    Command1.setGraphicalStyle(true);
    Command1.onClick = [this] { Command1_Click(); };
    // Closing the notice must end the program just as OK does, so it cannot be dismissed while the
    // program carries on.
    onUnload = [this] { Form_Unload(); };
}

void StartFromMenuNotice::Command1_Click() { forms::endProgram(); }

void StartFromMenuNotice::Form_Unload() { forms::endProgram(); }

// ---- save dialogs ----

bool usableFileName(const std::string& name, const std::string& extension)
{
    // The two dot names stand for folders, so they can never name a file.
    if (name.empty() || name == "." || name == "..")
        return false;
    // Reading the bytes as unsigned matters: the bytes of Japanese characters are 128 or more, and
    // as signed values they would be negative and fail the test for control characters.
    for (unsigned char c : name)
        if (c < 32 || c == 127 || std::string_view("\\/:*?\"<>|").find(char(c)) != std::string_view::npos)
            return false;
    // The length is counted in bytes with the extension included: with .bmp, 251 bytes still pass,
    // since 251 + 4 = 255, and 252 do not.
    return name.size() + extension.size() <= 255;
}

FolderSaveDialog::FolderSaveDialog(const SaveDialogTexts& t, std::string extension)
    : forms::Form(t.objectName), extension_(std::move(extension))
{
    setCaption(t.caption);
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setClientSize(t.width, t.height);
    setStartCentered(true);
    // Leaves a margin of 480 on both sides: a width of 6390 gives controls 5430 wide.
    const double w = t.width - 960;
    Label3.setPlace(240, 120, t.width - 480, 495);
    Label3.setCaption(t.title);
    Label3.setFont(Serif, 18);
    Label3.setForeColor(Blue);
    Drive1.setPlace(480, 720, w, 360);
    Dir1.setPlace(480, 1200, w, 3000);
    // The file list takes the height left between the fixed upper part and the prompt, name box
    // and buttons below. At a height of 9615 that is 9615 - 4320 - 2415 = 2880.
    File1.setPlace(480, 4320, w, t.height - 4320 - 2415);
    Label2.setPlace(360, t.height - 2055, t.width - 600, 375);
    Label2.setCaption(t.prompt);
    Label2.setFont(Serif, 15.75);
    Label2.setForeColor(Blue);
    Text1.setPlace(480, t.height - 1620, w, 405);
    Text1.setFont(Serif, 14.25);
    Text1.setText("Text1");
    // The buttons lie symmetrically, each 345 away from the centre line: 2160 - 1815 = 345 on the
    // left, and the same offset on the right.
    Command1.setPlace(t.width / 2 - 2160, t.height - 900, 1815, 615);
    Command1.setCaption("OK");
    Command2.setPlace(t.width / 2 + 345, t.height - 900, 1815, 615);
    Command2.setCaption("Cancel");
    for (forms::CommandButton* b : {&Command1, &Command2}) {
        b->setFont(Serif, 15.75);
        b->setBackColor(LightYellow);
        b->setGraphicalStyle(true);
    }
    File1.setPattern("*" + extension_);
    Dir1.setPath(".");
    // The file list takes its folder from Dir1 rather than from a second constant, so both lists
    // start in the same place.
    File1.setPath(Dir1.path());
    Command2.onClick = [this] { Command2_Click(); };
    Dir1.onChange = [this] { Dir1_Change(); };
    Drive1.onChange = [this] { Drive1_Change(); };
    File1.onClick = [this] { File1_Click(); };
}

// Use this rather than show alone: files may have changed while the dialog was hidden, so the list
// is read again and the last name is cleared.
void FolderSaveDialog::open()
{
    try {
        File1.setPath(Dir1.path());
    } catch (const forms::Error&) {
        // The folder went away while the dialog was hidden: the list keeps the last one.
    }
    File1.refresh();
    Text1.setText("");
    show();
}

void FolderSaveDialog::Command2_Click() { hide(); }

void FolderSaveDialog::Dir1_Change()
{
    try {
        // If the new folder cannot be listed, File1 stays on its last one. The save target is
        // built from File1's path, so a save goes to the folder whose files are listed.
        File1.setPath(Dir1.path());
    } catch (const forms::Error&) {
    }
}

void FolderSaveDialog::Drive1_Change()
{
    try {
        Dir1.setPath(Drive1.drive());
    } catch (const std::exception&) {
        // A drive that is not ready: the folder and file lists stay where they were.
    }
}

void FolderSaveDialog::File1_Click()
{
    const std::string name = File1.fileName();
    // Cuts the last four characters, the length of both .bmp and .csv, so scan.bmp becomes scan
    // and OK can append the extension again. A name of four characters or fewer gives an empty
    // box.
    Text1.setText(name.size() > 4 ? name.substr(0, name.size() - 4) : std::string());
}

std::optional<std::filesystem::path> FolderSaveDialog::typedTarget() const
{
    // A refused name is reported to the user here, so on nullopt a caller just returns and the
    // dialog stays open.
    const std::string name = Text1.text();
    if (!usableFileName(name, extension_)) {
        forms::msgBox(" This file name cannot be used ", forms::MsgIcon::Exclamation);
        return std::nullopt;
    }
    return std::filesystem::path(forms::joinPath(File1.path(), name + extension_));
}

ImageSaveDialog::ImageSaveDialog(const SaveDialogTexts& texts,
                                 std::function<forms::PictureBox&()> picture)
    : FolderSaveDialog(texts, ".bmp"), picture_(std::move(picture))
{
    // The base dialog wires every control except OK, because what OK does depends on the kind of
    // file being saved.
    Command1.onClick = [this] { Command1_Click(); };
}

SaveDialogTexts ImageSaveDialog::crossSectionTexts()
{
    return {"Form7", "Image Save", "Image save in bmp format",
            "Input the File name without the extension", 6390, 9615};
}

void ImageSaveDialog::Command1_Click()
{
    // Checked ahead of typedTarget, which would also refuse an empty name but with a message that
    // does not ask for one.
    if (Text1.text().empty()) {
        forms::msgBox(" Input File name  ", forms::MsgIcon::Exclamation);
        return;
    }
    const std::optional<std::filesystem::path> target = typedTarget();
    if (!target)
        return;
    try {
        // The picture is asked for only now, so the dialog can be built before it is known which
        // picture will be saved. On failure the dialog stays open with the name kept; it hides
        // only after a successful save.
        picture_().savePicture(target->string());
    } catch (const forms::Error&) {
        forms::msgBox(" The image could not be saved ", forms::MsgIcon::Exclamation);
        return;
    }
    forms::msgBox(" Image saved in bitmap format ");
    hide();
}

CsvSaveDialog::CsvSaveDialog(const SaveDialogTexts& texts, std::function<void(CsvSaveDialog&)> ok)
    : FolderSaveDialog(texts, ".csv"), ok_(std::move(ok))
{
    Command1.onClick = [this] { Command1_Click(); };
}

SaveDialogTexts CsvSaveDialog::crossSectionTexts()
{
    return {"Form8", "Save  in CSV format", "Save in the Excel csv format",
            "Input the File name without the extension", 6390, 9615};
}

// ---- enlarged view ----

EnlargedViewFrame::EnlargedViewFrame(const std::string& objectName, double width, double height,
                                     std::function<int()> inUse,
                                     std::function<ImageSaveDialog&()> dialog)
    : forms::Form(objectName), inUse_(std::move(inUse)), dialog_(std::move(dialog))
{
    setCaption("");
    setClientSize(width, height);
    Command1.setCaption("Save as a BMP image");
    Command2.setCaption("Close");
    for (forms::CommandButton* b : {&Command1, &Command2}) {
        b->setFont(Serif, 12);
        b->setBackColor(LightYellow);
        b->setGraphicalStyle(true);
    }
    Command1.onClick = [this] { Command1_Click(); };
}

void EnlargedViewFrame::Command1_Click()
{
    // The state is asked for at each click rather than stored, so the test follows materials added
    // after the frame was built. With 0 there is no graph to save, and the dialog is not opened.
    if (inUse_() == 0) {
        forms::msgBox(" The graph is not drawn ", forms::MsgIcon::Exclamation);
        return;
    }
    dialog_().open();
}

} // namespace xsec
