/*
 * Runs the main window, from choosing a data file to loading it into the other windows. A click in
 * either list reads just the header and stores path, density and title; Command2 then reads the
 * whole file, fills the module and refreshes the table, graph and composition windows. Between
 * those two steps the module's path already names the new file while its rows still belong to the
 * table loaded before. Files are parsed before the module or the windows change, so a bad file
 * leaves the earlier state in place.
 */
#include <exception>

#include "coef_viewer/coef_windows.h"
#include "coef_viewer/graph_geometry.h"
#include "coef_viewer/pictures.h"
#include "common/number_format.h"
#include "common/system_path.h"
#include "common/text_reader.h"
#include "forms/errors.h"
#include "forms/local_text.h"
#include "xsec_viewer/graph_player.h"

namespace coef {

namespace {

const char* const Serif = "Times New Roman";

// A path that cannot be resolved is thrown as a ReadError, so callers handle it in the same catch
// as a file that cannot be read.
orbek::TextReader openSystemFile(std::string_view relative)
{
    auto path = orbek::resolveSystemPath(relative);
    if (!path)
        throw orbek::ReadError("not a path of the installation folder");
    return orbek::TextReader::fromFile(*path);
}

std::string readSystemFile(std::string_view relative)
{
    auto path = orbek::resolveSystemPath(relative);
    if (!path)
        throw orbek::ReadError("not a path of the installation folder");
    return orbek::readFileBytes(*path);
}

} // namespace

CoefficientMainWindow::CoefficientMainWindow(Sub2Program& program) : forms::Form("Form1"), program_(program)
{
    setClientSize(5940, 14400);
    setScreenPlace(0, 0);
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setCaption("Form1");
    auto label = [](forms::Label& l, const char* text, double size, forms::Place p) {
        l.setCaption(text);
        l.setFont(Serif, size);
        l.setTransparent(true);
        l.setPlace(p.left, p.top, p.width, p.height);
    };
    label(Label7, "Mass attenuation, energy-transfer", 15.75, {120, 60, 5700, 375});
    label(Label8, "and energy-absorption coefficient", 15.75, {120, 420, 5700, 375});
    Label7.setForeColor(forms::Color::fromBgr(0x00C00000));
    Label8.setForeColor(forms::Color::fromBgr(0x00C00000));
    label(Label1, "Elements", 15.75, {480, 900, 1185, 345});
    label(Label4, "Selected material", 15.75, {240, 11280, 2145, 345});
    label(Label2, " Density  =", 15.75, {600, 12120, 1455, 345});
    Label5.setCaption("g/cm3");
    Label5.setFont(Serif, 14.25);
    Label5.setBackColor(forms::Color::fromBgr(0x00FFFFC0));
    Label5.setPlace(3840, 12120, 975, 375);

    File1.setFont("MS PGothic", 14.25);
    File1.setPlace(120, 1320, 1935, 9660);
    File1.setPattern("*.mut");
    File2.setFont("MS PGothic", 14.25);
    File2.setPlace(2160, 2040, 3615, 8940);
    File2.setPattern("*.mucm");
    Option1.setCaption("Human tissues");
    Option1.setPlace(2400, 900, 3255, 315);
    Option2.setCaption("Phantom substances");
    Option2.setPlace(2400, 1260, 3255, 315);
    Option3.setCaption("Others");
    Option3.setPlace(2400, 1620, 2655, 315);
    for (forms::OptionButton* o : {&Option1, &Option2, &Option3})
        o->setFont(Serif, 15.75);
    // Set before the onClick handlers are attached, so Option3_Click cannot run here; Form_Load
    // gives File2 the matching "*.muc3" pattern.
    Option3.setValue(true);

    Text1.setPlace(360, 11640, 5055, 330);
    Text2.setPlace(2160, 12120, 1695, 300);
    for (forms::TextBox* t : {&Text1, &Text2}) {
        t->setFont(Serif, 14.25);
        t->setBackColor(xsec::LightYellow);
    }
    auto button = [](forms::CommandButton& b, const char* text, double size, forms::Place p) {
        b.setCaption(text);
        b.setFont(Serif, size);
        b.setBackColor(xsec::LightYellow);
        b.setGraphicalStyle(true);
        b.setPlace(p.left, p.top, p.width, p.height);
    };
    button(Command3, "Delete", 14.25, {4560, 10995, 1215, 285});
    button(Command2, "OK", 18, {1080, 12600, 3375, 555});
    button(Command4, "Indicate composition", 14.25, {1080, 13200, 3375, 435});
    button(Command6, "Create New Data", 14.25, {1440, 13740, 2295, 495});
    Command1.setPlace(240, 13680, 615, 615);
    Command1.setBackColor(forms::Color::fromBgr(0x00008000));
    Command1.setGraphicalStyle(true);
    Command1.setPicture(exitPicture());
    Command1.setToolTip(" bye ");
    Picture2.setPlace(4440, 13740, 480, 480);
    Picture2.setBorder(forms::PictureBorder::None);
    Picture2.setPicture(decorationPicture());
    Picture2.setToolTip("   woo   ");

    Option1.onClick = [this] { Option1_Click(); };
    Option2.onClick = [this] { Option2_Click(); };
    Option3.onClick = [this] { Option3_Click(); };
    File1.onClick = [this] { File1_Click(); };
    File2.onClick = [this] { File2_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command4.onClick = [this] { Command4_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    Command6.onClick = [this] { Command6_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    onLoad = [this] { Form_Load(); };
    onUnload = [this] { Form_Unload(); };
}

// The two files are read before the module and the lists are touched. If either is missing, or a
// later step throws, the notice appears in place of this window.
void CoefficientMainWindow::Form_Load()
{
    try {
        orbek::TextReader marker = openSystemFile("Start.dat");
        marker.readItem(); // only its presence counts
        orbek::TextReader user = openSystemFile("ele\\user.txt");
        const std::string name = user.readLine();
        // The file holds text in the local 8-bit encoding, which has to be converted before it is
        // displayed, as titles and table lines are below.
        setCaption("  " + forms::fromLocal8Bit(name));
        program_.module.dataPath.clear();
        Text1.setText("");
        Text2.setText("");
        Command4.setEnabled(false);
        File1.setPath("mu_ele");
        File2.setPath("mu_mix");
        File2.setPattern("*.muc3");
        program_.form6->File1.setPath("mu_ele");
        program_.ResetEnlargedView();
    } catch (const std::exception&) {
        program_.notice->show();
        hide();
    }
}

// Closing the window takes the same way out as the exit button, including the return to the menu
// program.
void CoefficientMainWindow::Form_Unload() { Command1_Click(); }

// The three option handlers differ just in the extension File2 lists: mucm for human tissues, muc2
// for phantom substances, muc3 for others.
void CoefficientMainWindow::Option1_Click()
{
    File2.setPattern("*.mucm");
    File2.refresh();
}

void CoefficientMainWindow::Option2_Click()
{
    File2.setPattern("*.muc2");
    File2.refresh();
}

void CoefficientMainWindow::Option3_Click()
{
    File2.setPattern("*.muc3");
    File2.refresh();
}

// Shared by both lists. The path is the folder, a backslash and the file name, such as
// "mu_mix\x.muc3"; Command3_Click later takes it apart again, so the form must stay the same.
void CoefficientMainWindow::listClick(const char* folder, forms::FileListBox& picked, forms::FileListBox& other)
{
    const std::string path = std::string(folder) + "\\" + picked.fileName();
    CoefficientHeader header;
    try {
        header = parseCoefficientHeader(readSystemFile(path));
    } catch (const std::exception&) {
        // The earlier selection stays as it was.
        cannotRead();
        return;
    }
    CoefficientModule& m = program_.module;
    m.dataPath = path;
    m.density = header.density;
    Text1.setText(forms::fromLocal8Bit(header.title));
    Text2.setText(orbek::formatNumber(header.density, "#0.000####"));
    other.refresh();
    // Composition stays disabled until Command2_Click has loaded the picked file, because the
    // module still holds the composition of the table before.
    Command4.setEnabled(false);
    Command2.setFocus();
}

void CoefficientMainWindow::File1_Click() { listClick("mu_ele", File1, File2); }

void CoefficientMainWindow::File2_Click() { listClick("mu_mix", File2, File1); }

// Loads the selected file and shows it. Parsing goes into a local table first; after that the
// order matters, since the captions, the list and the graphs are built from what loadIntoModule
// has stored.
void CoefficientMainWindow::Command2_Click()
{
    CoefficientModule& m = program_.module;
    if (m.dataPath.empty()) {
        forms::msgBox("Select material", forms::MsgIcon::Exclamation);
        return;
    }
    // The whole file is read and checked before anything changes.
    const bool material = isMaterialPath(m.dataPath);
    CoefficientTable table;
    try {
        table = parseCoefficientFile(readSystemFile(m.dataPath), material);
    } catch (const std::exception&) {
        cannotRead();
        return;
    }
    CoefficientTableWindow& tw = *program_.form7;
    // Results of look-ups in the previous table are wiped, as they would not belong to the new
    // one.
    for (forms::TextBox* t : {&tw.Text3, &tw.Text4, &tw.Text5, &tw.Text6})
        t->setText("");
    for (forms::Control* c : std::initializer_list<forms::Control*>{&tw.Text3, &tw.Text4, &tw.Text5, &tw.Command5})
        c->setEnabled(true);
    tw.List1.clear();
    const std::string& p = m.dataPath;
    // The length test must come first: for a shorter path size() - 4 would wrap around and substr
    // would throw. A path ending in "muc3", for example, fails the comparison, so the composition
    // window is hidden.
    if (!(p.size() >= 4 && p.substr(p.size() - 4) == "mutc"))
        program_.form4->hide();
    loadIntoModule(m, table);
    if (material)
        Command4.setEnabled(true);
    // Row i becomes list entry i - 1, the pairing the graph window's readout relies on. The clear
    // above is what makes the count start at 0.
    for (int i = 1; i <= m.pointCount; ++i)
        tw.List1.addItem(forms::fromLocal8Bit(m.dataLines[i]));
    const std::string title = forms::fromLocal8Bit(m.materialTitle);
    const std::string caption = " " + title + "  Density = " + orbek::formatNumber(m.density, "#0.000###") + " [g/cm3]";
    tw.setCaption(caption);
    CoefficientGraphWindow& gw = *program_.form2;
    gw.setCaption(caption);
    CompositionWindow& cw = *program_.form4;
    cw.setCaption(" " + title + "  ρ=" + orbek::formatNumber(m.density, "#0.000###") + " [g/cm3]");
    // Keeps a copy of the composition caption in the module, read back from the window after it
    // was set.
    m.compositionCaption = cw.caption();
    // Removes the previous material's table from the composition picture.
    cw.Picture1.cls();
    gw.drawGraphs();
    // drawGraphs has just hidden the cursor, so the ratio it belonged to is cleared as well.
    gw.Text1.setText("");
    // The wording follows the flag: 0 means the next click starts a new enlarged view, otherwise
    // it adds to the one in use. The button is enabled because this table has not been added yet.
    gw.Command1.setCaption(m.enlargedViewInUse == 0 ? "Enlarged View" : "Add to Enlarged View");
    gw.Command1.setEnabled(true);
    gw.show();
    tw.show();
}

// Deletes the selected file after a confirmation. Nothing happens without a selection, and paths
// beginning with "mu_ele" are refused.
void CoefficientMainWindow::Command3_Click()
{
    CoefficientModule& m = program_.module;
    if (m.dataPath.empty())
        return;
    if (m.dataPath.substr(0, 6) == "mu_ele") {
        forms::msgBox(" This file cannot be deleted ", forms::MsgIcon::Exclamation);
        return;
    }
    // Takes what follows the first backslash: "mu_mix\x.muc3" gives "x.muc3". Without a backslash
    // find returns npos, npos + 1 wraps to 0 and the whole path is shown.
    const std::string name = m.dataPath.substr(m.dataPath.find('\\') + 1);
    if (forms::msgBox(" really erase " + forms::fromLocal8Bit(name) + " ? ", forms::MsgIcon::None,
                      forms::MsgButtons::OkCancel) != forms::MsgResult::Ok)
        return;
    try {
        forms::deleteFile(m.dataPath);
    } catch (const forms::Error&) {
        forms::msgBox(" The file could not be deleted ", forms::MsgIcon::Exclamation);
        // The list is read again even on failure, since the file may have gone in the meantime;
        // the selection itself is kept.
        File2.refresh();
        return;
    }
    // With the path empty, a further Delete does nothing and OK asks for a material, so the
    // deleted file is not opened again. The graph, enlarged and table windows are then hidden.
    m.dataPath.clear();
    Text1.setText("");
    Text2.setText("");
    File2.refresh();
    program_.form2->hide();
    program_.form3->hide();
    program_.form7->hide();
}

// form6 is reset before it is shown, so it opens without the entries of an earlier use.
void CoefficientMainWindow::Command6_Click()
{
    program_.form6->reset();
    program_.form6->show();
    hide();
}

// Leaves the program and starts the menu. Each deletion has its own try, so a missing first file
// does not keep the second from being removed. A menu that fails to start is ignored too, which
// lets endProgram run in either case.
void CoefficientMainWindow::Command1_Click()
{
    for (const char* f : {"B2F.dat", "F2B.dat"}) {
        try {
            forms::deleteFile(f);
        } catch (const std::exception&) {
        }
    }
    try {
        forms::startProgram("OrbekMenu.exe", forms::WindowStyle::Normal);
    } catch (const std::exception&) {
    }
    forms::endProgram();
}

} // namespace coef
