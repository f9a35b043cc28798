/*
 * Runs the material selection window and drives the other viewer windows from it. Picking a file
 * reads only its header and records the path in the shared module; OK then reads the whole table
 * from that path, stores it, and fills the value list and both graphs. Delete works on the same
 * recorded path, and an empty DataPath means that nothing is selected. While a load is under way,
 * the shared loading flag makes OK, Delete and Create New Data return at once.
 */
#include <exception>

#include "common/number_format.h"
#include "common/system_path.h"
#include "common/text_reader.h"
#include "forms/errors.h"
#include "forms/local_text.h"
#include "xsec_viewer/cross_section_file.h"
#include "xsec_viewer/graph_geometry.h"
#include "xsec_viewer/graph_player.h"
#include "xsec_viewer/pictures.h"
#include "xsec_viewer/xsec_windows.h"

namespace xsec {

namespace {

const char* const Serif = "Times New Roman";

orbek::TextReader openSystemFile(std::string_view relative)
{
    auto path = orbek::resolveSystemPath(relative);
    // Turns an unresolved path into an exception, so callers meet one kind of failure whether the
    // path or the file is at fault.
    if (!path)
        throw orbek::ReadError("not a path of the installation folder");
    return orbek::TextReader::fromFile(*path);
}

void cannotRead() { forms::msgBox(" This file cannot be read ", forms::MsgIcon::Exclamation); }

} // namespace

CrossSectionMainWindow::CrossSectionMainWindow(Sub1Program& program)
    : forms::Form("Form1"), program_(program)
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
    label(Label2, "Photon Cross Sections Database", 20.25, {120, 120, 5280, 465});
    Label2.setForeColor(forms::Color::fromBgr(0x00C00000));
    label(Label1, "Elements", 15.75, {480, 720, 1185, 345});
    label(Label4, "Selected material", 15.75, {240, 11280, 2145, 345});
    label(Label5, "Density", 15.75, {1020, 12120, 975, 345});
    Label7.setCaption("g/cm3");
    Label7.setFont(Serif, 14.25);
    Label7.setBackColor(forms::Color::fromBgr(0x00FFFFC0));
    Label7.setPlace(3840, 12120, 975, 375);

    File1.setFont("MS PGothic", 14.25);
    File1.setPlace(120, 1200, 1815, 9780);
    File1.setPattern("*.ele");
    File2.setFont("MS PGothic", 14.25);
    File2.setPlace(2160, 1800, 3615, 9210);
    File2.setPattern("*.mix3");

    Option1.setCaption("Human tissues");
    Option1.setPlace(2400, 720, 3255, 315);
    Option2.setCaption("Phantom substances");
    Option2.setPlace(2400, 1080, 3255, 315);
    Option3.setCaption("Others");
    Option3.setPlace(2400, 1440, 2655, 315);
    for (forms::OptionButton* o : {&Option1, &Option2, &Option3})
        o->setFont(Serif, 15.75);

    Text1.setPlace(360, 11640, 5055, 330);
    Text2.setPlace(2160, 12120, 1695, 300);
    for (forms::TextBox* t : {&Text1, &Text2}) {
        t->setFont(Serif, 14.25);
        t->setBackColor(LightYellow);
    }

    Command3.setCaption("Delete");
    Command3.setFont(Serif, 14.25);
    Command3.setPlace(4560, 10920, 1215, 345);
    Command2.setCaption("OK");
    Command2.setToolTip(" GO ");
    Command2.setFont(Serif, 18);
    Command2.setPlace(1080, 12720, 3375, 615);
    Command4.setCaption("Create New Data");
    Command4.setToolTip("化合物・混合物データの作成");
    Command4.setFont(Serif, 14.25);
    Command4.setPlace(1440, 13560, 2295, 555);
    for (forms::CommandButton* b : {&Command3, &Command2, &Command4}) {
        b->setBackColor(LightYellow);
        b->setGraphicalStyle(true);
    }
    Command1.setPlace(240, 13560, 615, 615);
    Command1.setToolTip(" bye, see you again ");
    Command1.setBackColor(forms::Color::fromBgr(0x00008000));
    Command1.setGraphicalStyle(true);
    Command1.setPicture(exitPicture());

    Picture2.setBorder(forms::PictureBorder::None);
    Picture2.setPlace(4440, 13560, 480, 480);
    Picture2.setToolTip(" don't touch me ! ");
    Picture2.setPicture(logoPicture());

    // Handlers are attached last, so nothing that the control setup above sets off can reach them.
    File1.onClick = [this] { File1_Click(); };
    File2.onClick = [this] { File2_Click(); };
    Option1.onClick = [this] { Option1_Click(); };
    Option2.onClick = [this] { Option2_Click(); };
    Option3.onClick = [this] { Option3_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    Command4.onClick = [this] { Command4_Click(); };
    onLoad = [this] { Form_Load(); };
    onUnload = [this] { Form_Unload(); };
}

CrossSectionModule& CrossSectionMainWindow::module() { return program_.module; }

void CrossSectionMainWindow::Form_Load()
{
    // Everything the viewer needs at start is tried in one block: a missing marker, user file or
    // folder that throws leads to form9 in place of this window. The two files are read first, so
    // a failure there leaves the caption and the module as they were.
    try {
        orbek::TextReader marker = openSystemFile("Start.dat");
        marker.readItem(); // only its presence counts
        orbek::TextReader user = openSystemFile("ele\\user.txt");
        const std::string name = user.readLine();
        setCaption("  " + forms::fromLocal8Bit(name));
        program_.module.DataPath.clear();
        Text1.setText("");
        Text2.setText("");
        CrossSectionValueWindow& values = *program_.form10;
        for (forms::TextBox* t : values.boxes())
            t->setText("");
        for (forms::TextBox* t : values.boxes())
            t->setEnabled(false);
        for (forms::Label* l : values.valueLabels())
            l->setEnabled(false);
        File1.setPath("ele");
        File2.setPath("mix");
        Option3.setValue(true);
        // Set here as well, so the list matches Option3 whether or not setting the button runs its
        // click handler.
        File2.setPattern("*.mix3");
        File2.refresh();
        program_.editor().setElementFolder("ele");
        program_.ResetEnlargedView();
    } catch (const std::exception&) {
        program_.form9->show();
        hide();
    }
}

// Closing the window takes the same way out as the exit button, so the menu program is started in
// both cases.
void CrossSectionMainWindow::Form_Unload() { Command1_Click(); }

void CrossSectionMainWindow::listClick(const char* folder, forms::FileListBox& picked,
                                       forms::FileListBox& other)
{
    CrossSectionModule& m = program_.module;
    // The recorded path is the folder, a backslash and the file name, such as mix\water.mix3.
    // Delete relies on this form: it tests the first three characters and cuts off the first four.
    m.DataPath = std::string(folder) + "\\" + picked.fileName();
    CrossSectionHeader header;
    try {
        // Only the header is read here, enough for title and density; a damaged table body can
        // still be refused later by OK.
        header = readCrossSectionHeader(resolveDataPath(m.DataPath));
    } catch (const std::exception&) {
        // The path was recorded before the read, so it must be taken back on failure; otherwise OK
        // and Delete would act on a file whose title is not shown.
        m.DataPath.clear();
        Text1.setText("");
        Text2.setText("");
        cannotRead();
        return;
    }
    Text1.setText(forms::fromLocal8Bit(header.title));
    Text2.setText(orbek::formatNumber(header.density, "#0.000###"));
    other.refresh();
    Command2.setFocus();
}

void CrossSectionMainWindow::File1_Click() { listClick("ele", File1, File2); }
void CrossSectionMainWindow::File2_Click() { listClick("mix", File2, File1); }

// The three options change only which files File2 lists. DataPath is left alone, so OK still loads
// the material picked before.
void CrossSectionMainWindow::Option1_Click() { File2.setPattern("*.mix1"); }
void CrossSectionMainWindow::Option2_Click() { File2.setPattern("*.mix2"); }
void CrossSectionMainWindow::Option3_Click() { File2.setPattern("*.mix3"); }

void CrossSectionMainWindow::Command2_Click()
{
    if (program_.loading)
        return; // pending events run inside "OK" never start a second one
    CrossSectionModule& m = program_.module;
    if (m.DataPath.empty()) {
        forms::msgBox("Select material ", forms::MsgIcon::Exclamation);
        return;
    }
    // The file is read into a local table first. A failed read returns before the module or any
    // window has changed, so the previous material stays complete on screen.
    CrossSectionTable table;
    try {
        table = readCrossSectionTable(resolveDataPath(m.DataPath));
    } catch (const std::exception&) {
        cannotRead();
        return;
    }
    program_.loading = true;
    // Lowers the flag on every way out of the function, exceptions included; a flag left up would
    // block OK, Delete and Create New Data for good.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{program_.loading};

    CrossSectionValueWindow& values = *program_.form10;
    for (forms::TextBox* t : values.boxes())
        t->setText("");
    for (forms::TextBox* t : values.boxes())
        t->setEnabled(true);
    for (forms::Label* l : values.valueLabels())
        l->setEnabled(true);
    values.List1.clear();

    // The module must hold the new table before anything below runs: the fractions, the list
    // lines, the caption and both graphs are all taken from it.
    storeTable(table, m);
    computeFractions(m);
    // Lines go in by row order from 1, so row r becomes entry r - 1. The graph read-out selects
    // entries by that rule; an extra or skipped line would shift its selection.
    for (int i = 1; i <= m.PointCount; ++i)
        values.List1.addItem(" " + forms::fromLocal8Bit(m.DataLines[std::size_t(i)]));

    const std::string caption = forms::fromLocal8Bit(materialCaption(m.MaterialTitle, table.density));
    values.setCaption(caption);
    // Waiting events are handled here, while the module already holds the new material but the
    // graph window still shows the old one. The loading flag covers this gap.
    forms::doEvents();
    CrossSectionGraphWindow& graphs = *program_.form2;
    graphs.setCaption(caption);
    playSteps(graphs.Picture1, absoluteGraph(m));
    // The cursor lines still mark a position read from the previous material, so they are hidden
    // until the pointer moves over a graph again.
    for (forms::Line* l : {&graphs.Line1, &graphs.Line2, &graphs.Line3, &graphs.Line4})
        l->setVisible(false);
    playSteps(graphs.Picture2, fractionGraph(m));
    // The wording tells whether the click will start the enlarged view or add a curve to one
    // already in use.
    graphs.Command1.setCaption(m.EnlargedViewInUse != 0 ? "Add to Enlarged View" : "Enlarged View");
    // The button disables itself once its material has been added, so each load has to enable it
    // again.
    graphs.Command1.setEnabled(true);
    graphs.show();
    values.show();
}

void CrossSectionMainWindow::Command3_Click()
{
    CrossSectionModule& m = program_.module;
    if (m.DataPath.empty() || program_.loading)
        return;
    // Element files are refused by their folder prefix; only files listed from the mix folder get
    // as far as the question below.
    if (m.DataPath.compare(0, 3, "ele") == 0) {
        forms::msgBox(" This file cannot be deleted ", forms::MsgIcon::Exclamation);
        return;
    }
    // Drops the folder and its backslash, four characters: mix\water.mix3 is asked about as
    // water.mix3.
    const std::string name = forms::fromLocal8Bit(m.DataPath.substr(4));
    if (forms::msgBox(" really erase " + name + " ? ", forms::MsgIcon::None,
                      forms::MsgButtons::OkCancel) != forms::MsgResult::Ok)
        return;
    try {
        // On failure the function returns with DataPath and the text boxes unchanged, so the
        // material stays selected and can be tried again.
        forms::deleteFile(m.DataPath);
    } catch (const std::exception&) {
        File2.refresh();
        forms::msgBox(" The file could not be deleted ", forms::MsgIcon::Exclamation);
        return;
    }
    Text1.setText("");
    Text2.setText("");
    File2.refresh();
    program_.form2->hide();
    program_.form3->hide();
    program_.form10->hide();
    m.DataPath.clear();
}

void CrossSectionMainWindow::Command4_Click()
{
    // A load ends by showing the value and graph windows, so hiding them in the middle of one
    // would not last.
    if (program_.loading)
        return;
    program_.editor().showChooser();
    hide();
    program_.form10->hide();
    program_.form2->hide();
    program_.form7->hide();
    program_.form8->hide();
}

void CrossSectionMainWindow::Command1_Click()
{
    try {
        // The menu has to be started before endProgram, which closes this program whether or not
        // the start succeeded.
        forms::startProgram("OrbekMenu.exe", forms::WindowStyle::Normal);
    } catch (const std::exception&) {
        // The menu is gone: the viewer ends all the same.
    }
    forms::endProgram();
}

} // namespace xsec
