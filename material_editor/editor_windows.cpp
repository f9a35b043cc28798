/*
 * Runs the windows for making a new material: a chooser opens the compound or the mixture editor,
 * and both editors share one base that lays out the controls, checks the input and saves. Control
 * goes from the chooser through reset() and show() to the count check, which reveals the rows and
 * enables saving, and from there to the save. The entered components live in the session's input,
 * which both editors use, so reset() has to run before an editor is shown. A save also fills the
 * host's Energy array; save and cancel both lead back to the host's main window.
 */
#include "material_editor/editor_windows.h"

#include "common/lenient_number.h"
#include "forms/local_text.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace editor {

namespace {

const forms::Color LightCyan = forms::Color::rgb(192, 255, 255);
const forms::Color LightYellow = forms::Color::rgb(255, 255, 192);
const forms::Color White = forms::Color::rgb(255, 255, 255);

const std::string DefaultDensity = "9.999";

// A 32 x 32 arrow from the element list towards the rows.
QImage arrowPicture()
{
    // A new QImage has undefined pixels and this format has no transparency, so the background
    // must be filled before drawing.
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 160));
    p.drawPolygon(QPolygon({QPoint(2, 12), QPoint(18, 12), QPoint(18, 4), QPoint(30, 16), QPoint(18, 28),
                            QPoint(18, 20), QPoint(2, 20)}));
    return image;
}

void exclamation(const std::string& text)
{
    forms::msgBox(text, forms::MsgIcon::Exclamation);
}

} // namespace

// The three members receive functions that build the windows, not the windows themselves. Those
// functions keep this pointer and hand each window a reference to this object, so it must not move
// or go away while they are in use.
MaterialEditor::Impl::Impl(CrossSectionEditorHost& h)
    : host(h), chooser([this] { return std::make_unique<NewMaterialChooser>(*this); }),
      compound([this] { return std::make_unique<CompoundEditor>(*this); }),
      mixture([this] { return std::make_unique<MixtureEditor>(*this); })
{
}

// ---------------------------------------------------------------- chooser

NewMaterialChooser::NewMaterialChooser(MaterialEditor::Impl& session) : Form("Form5"), session_(session)
{
    setCaption("New Data");
    setClientSize(4980, 4095);
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setStartCentered(true);
    Label1.setCaption("Create new data");
    Label1.setFont("Times New Roman", 14.25);
    Label1.setAlignment(forms::Alignment::Center);
    Label1.setPlace(240, 240, 4500, 435);
    Label3.setCaption("Calculate according to the Bragg's");
    Label3.setPlace(240, 840, 4500, 255);
    Label3.setAlignment(forms::Alignment::Center);
    Label4.setCaption("addition law (ICRU 37)");
    Label4.setPlace(240, 1110, 4500, 255);
    Label4.setAlignment(forms::Alignment::Center);
    Command1.setCaption("Chemical compound");
    Command1.setPlace(840, 1620, 3300, 495);
    Command2.setCaption("Mixture");
    Command2.setPlace(840, 2310, 3300, 495);
    Command3.setCaption("Cancel");
    Command3.setPlace(840, 3120, 3300, 495);
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    // Closing the window counts as Cancel, so the user gets back to the main window either way.
    onUnload = [this] { Command3_Click(); };
}

void NewMaterialChooser::Command1_Click()
{
    // Reset comes before show, so the editor opens with default fields and without components left
    // over from either editor, since both write to the same store.
    session_.compound->reset();
    session_.compound->show();
    hide();
}

void NewMaterialChooser::Command2_Click()
{
    session_.mixture->reset();
    session_.mixture->show();
    hide();
}

void NewMaterialChooser::Command3_Click()
{
    session_.host.showMainWindow();
    hide();
}

// ---------------------------------------------------------------- both editors

EditorWindow::EditorWindow(MaterialEditor::Impl& session, EditorTraits traits)
    : Form(traits.objectName), session_(session), traits_(std::move(traits))
{
}

// Builds the part common to both editors. The labels in `own` are passed in because the same role
// falls to different controls in each window: Label13 shows the limit in the compound editor but
// is the number of row 6 in the mixture editor. It must run before any other method here, as they
// use rowEntry_ without a check.
void EditorWindow::finish(OwnLabels own, const std::vector<ComponentRowControls>& rowControls)
{
    const EditorTraits& t = traits_;
    setCaption(t.caption);
    setClientSize(t.width, t.height);
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setStartCentered(true);

    Label3.setCaption(t.heading);
    Label3.setFont("Times New Roman", 12);
    Label3.setPlace(240, 120, t.width - 480, 375);
    Label6.setCaption("Substance name");
    Label6.setPlace(240, 660, 1800, 255);
    Text13.setText(t.defaultName);
    Text13.setPlace(2160, 630, t.width - 2400, 315);
    Label7.setCaption("Density");
    Label7.setPlace(240, 1080, 1800, 255);
    Text14.setText(DefaultDensity);
    Text14.setPlace(2160, 1050, 1200, 315);
    Label14.setCaption("g/cm3");
    Label14.setPlace(3480, 1080, 900, 255);
    Label2.setCaption("Number of elements");
    Label2.setPlace(240, 1500, 1800, 255);
    Text2.setPlace(2160, 1470, 600, 315);
    own.limit.setCaption(t.limitText);
    own.limit.setPlace(2880, 1500, 1260, 255);
    Command3.setCaption("OK");
    Command3.setPlace(4320, 1410, 960, 420);

    own.listCaption.setCaption("1  Select element");
    own.listCaption.setPlace(240, 1980, 2400, 255);
    own.rowsCaption.setCaption("2  Click the target No.");
    own.rowsCaption.setPlace(3360, 1980, t.width - 3600, 255);
    own.numberHeader.setCaption("No.");
    own.numberHeader.setBackColor(LightCyan);
    own.numberHeader.setAlignment(forms::Alignment::Center);
    own.numberHeader.setPlace(3360, 2310, 480, 285);
    Label4.setCaption("Element");
    Label4.setBackColor(LightYellow);
    Label4.setAlignment(forms::Alignment::Center);
    Label4.setPlace(3900, 2310, 1200, 285);
    Label5.setCaption(t.amountHeader);
    Label5.setBackColor(White);
    Label5.setAlignment(forms::Alignment::Center);
    Label5.setPlace(5160, 2310, 1080, 285);

    const double rowsTop = 2640;
    // A gap of 360 gives boxes 315 high with 45 twips between rows; a gap of 240 gives boxes 240
    // high that touch. The tighter gap lets 15 rows end at 2640 + 15 * 240 = 6240, above the file
    // name block.
    const double rowHeight = t.rowGap > 300 ? 315 : t.rowGap;
    const double bottom = t.height - 870; // the two buttons
    // The lower block is placed upwards from the window's bottom edge. For the compound editor,
    // height 9180 gives bottom 8310 and fileTop 6810, so the element list gets 6810 - 2280 - 240 =
    // 4290 twips of height.
    const double fileTop = bottom - 1500;
    File1.setPattern("*.ele");
    File1.setPlace(240, 2280, 2400, fileTop - 2280 - 240);
    Picture1.setBorder(forms::PictureBorder::None);
    Picture1.setPlace(2760, rowsTop, 480, 480);
    Picture1.setPicture(arrowPicture());

    // The entry keeps references to File1 and to the session's components, so both must outlive
    // it. The road settles three things together: the texts, whether an amount must be above 0,
    // and whether a click on the element box picks as well.
    rowEntry_ = std::make_unique<ComponentRowEntry>(
        File1, session_.input.components,
        t.road == MaterialRoad::Compound ? compoundRowTexts() : mixtureRowTexts(),
        t.road == MaterialRoad::Compound ? AmountRule::PositiveCount : AmountRule::AnyWeight,
        t.road == MaterialRoad::Compound);
    for (std::size_t i = 0; i < rowControls.size(); ++i) {
        const ComponentRowControls& c = rowControls[i];
        // The position in rowControls gives both place and number: index 2 with a gap of 360 lies
        // at 2640 + 720 = 3360 and is added as row 3.
        const double top = rowsTop + static_cast<double>(i) * t.rowGap;
        c.number->setAlignment(forms::Alignment::Center);
        c.number->setPlace(3360, top, 480, rowHeight);
        c.element->setPlace(3900, top, 1200, rowHeight);
        c.amount->setPlace(5160, top, 1080, rowHeight);
        rowEntry_->addRow(static_cast<int>(i) + 1, c);
    }

    Label1.setCaption("File name without the extension");
    Label1.setPlace(240, fileTop, 3000, 255);
    Text1.setText("NewData");
    Text1.setPlace(240, fileTop + 300, 3000, 315);
    own.category.setCaption("Category");
    own.category.setPlace(3600, fileTop, 1500, 255);
    Option1.setCaption("Human tissues");
    Option1.setPlace(3600, fileTop + 300, 2700, 285);
    Option2.setCaption("Phantom substances");
    Option2.setPlace(3600, fileTop + 600, 2700, 285);
    Option3.setCaption("Others");
    Option3.setPlace(3600, fileTop + 900, 2700, 285);
    Option3.setValue(true);
    Command1.setCaption("OK");
    Command1.setPlace(t.width / 2 - 1560, bottom, 1320, 450);
    // Stays disabled until Command3_Click has accepted a number of elements, so a save cannot
    // start without a stored count.
    Command1.setEnabled(false);
    Command2.setCaption("Cancel");
    Command2.setPlace(t.width / 2 + 240, bottom, 1320, 450);

    Command3.onClick = [this] { Command3_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Text13.onKeyDown = [this](int key, int) { Text13_KeyDown(key); };
    Text14.onKeyDown = [this](int key, int) { Text14_KeyDown(key); };
    Text2.onKeyDown = [this](int key, int) { Text2_KeyDown(key); };
    Text1.onKeyDown = [this](int key, int) { Text1_KeyDown(key); };
    onLoad = [this] { Form_Load(); };
    // Closing the window takes the same path as Cancel.
    onUnload = [this] { Command2_Click(); };
}

void EditorWindow::Form_Load()
{
    // Replaces the name put in by finish(), so the user has to type one before saving.
    Text1.setText("");
}

void EditorWindow::reset()
{
    // The category choice and the stored count are left as they are. The old count cannot reach a
    // save, because Command1 is disabled below until a new count is accepted.
    Text13.setText(traits_.defaultName);
    Text14.setText(DefaultDensity);
    Text2.setText("");
    for (int r = 1; r <= rowEntry_->rowCount(); ++r) {
        rowEntry_->row(r).element->setText("");
        rowEntry_->row(r).amount->setText("");
    }
    Text1.setText("");
    Command1.setEnabled(false);
    // A row shown but not entered again must not bring back an element of an earlier material.
    session_.input.components.clear();
}

// Used both when the count is confirmed and again at the save, because the two boxes can be edited
// in between. It stops at the first bad field, reports it and puts the default back, so only one
// message appears per click.
bool EditorWindow::nameAndDensityPass()
{
    if (Text13.text().empty()) {
        exclamation(" Input the Name ");
        Text13.setText(traits_.defaultName);
        return false;
    }
    const orbek::LenientNumber density = orbek::parseLenient(Text14.text());
    // A density too small for the file's six decimals would be written as 0.
    if (density.outOfRange || !densityWritable(density.value)) {
        exclamation(" Inappropriate density input ");
        Text14.setText(DefaultDensity);
        return false;
    }
    return true;
}

void EditorWindow::Command3_Click()
{
    if (!nameAndDensityPass())
        return;
    const orbek::LenientNumber n = orbek::parseLenient(Text2.text());
    // The limit is the number of rows this editor has: in the compound editor 5 passes, while 0.5
    // and 6 are refused. A refusal leaves the stored count and the visible rows unchanged.
    if (n.outOfRange || n.value < 1.0 || n.value > traits_.rows) {
        exclamation(" Input the number of element ");
        return;
    }
    // The save reads this stored count and not Text2, so a later edit of the box has no effect
    // until this button is clicked again.
    session_.input.ComponentCount = n.value;
    rowEntry_->showRows(n.value);
    Command1.setEnabled(true);
    // Picking an element is the next step, and a row click needs a selection in this list.
    File1.setFocus();
}

// Leaves the entered values in place; they are cleared by reset() when an editor is next opened
// from the chooser.
void EditorWindow::Command2_Click()
{
    rowEntry_->hideAll();
    hide();
    session_.host.showMainWindow();
}

void EditorWindow::saveFailed()
{
    // Both roads show the same text, but the compound one has an icon and the default title, the
    // mixture one no icon and its own title.
    if (traits_.road == MaterialRoad::Compound)
        exclamation(" There is an error in the entered data ");
    else
        forms::msgBox(" There is an error in the entered data ", forms::MsgIcon::None, forms::MsgButtons::Ok,
                      std::string("Input Error"));
}

// Checks the fields, gathers them into a request, saves, and only then touches the host's data and
// leaves the window. Each failed check returns early with the window still open and the entries
// kept, so the user can correct them.
void EditorWindow::Command1_Click()
{
    if (Text1.text().empty()) {
        exclamation(traits_.emptyFileNameMessage);
        return;
    }
    if (!nameAndDensityPass())
        return;
    // Converted before the check, so usableFileName() judges the same bytes that go into the
    // request.
    const std::string fileName = forms::toLocal8Bit(Text1.text());
    if (!usableFileName(fileName)) {
        exclamation(" This file name cannot be used ");
        return;
    }

    std::array<std::string, MaxComponentRows + 1> files;
    // Copied with index 0 included, so row r keeps index r in the request. The names come from the
    // stored components, not from the element boxes.
    for (std::size_t i = 0; i < files.size(); ++i)
        files[i] = forms::toLocal8Bit(session_.input.components.files[i]);
    SaveRequest request;
    request.road = traits_.road;
    request.componentCount = session_.input.ComponentCount;
    request.componentFiles = files;
    request.componentAmounts = session_.input.components.amounts;
    request.fileName = fileName;
    request.title = forms::toLocal8Bit(Text13.text());
    // Parsing again without a check is enough here, because nameAndDensityPass() has just accepted
    // this same text.
    request.density = orbek::parseLenient(Text14.text()).value;
    request.category = Option1.value()   ? MaterialCategory::HumanTissues
                       : Option2.value() ? MaterialCategory::PhantomSubstances
                                         : MaterialCategory::Others;
    SaveResult result;
    try {
        result = saveMaterial({}, request);
    } catch (const std::exception&) {
        // Returning here keeps Energy as it was and leaves the window open for another try.
        saveFailed();
        return;
    }

    xsec::RowArray& energy = session_.host.module().Energy;
    // Cleared over the full range first, otherwise a grid shorter than the previous one would
    // leave old energies behind it.
    for (int k = 1; k <= xsec::MaxRows; ++k)
        energy[static_cast<std::size_t>(k)] = 0.0;
    // The grid counts from 0 and Energy from 1: three grid values go to energy[1] to energy[3],
    // and the rest stay 0.
    for (std::size_t k = 0; k < result.grid.size(); ++k)
        energy[k + 1] = result.grid[k];

    // The path is held in the local 8-bit encoding and has to be converted back for display.
    forms::msgBox(" Data saved ", forms::MsgIcon::None, forms::MsgButtons::Ok,
                  "New Data : " + forms::fromLocal8Bit(result.workPath));
    rowEntry_->hideAll();
    hide();
    // The list is refreshed first, so the main window comes up with the new material already in
    // it.
    session_.host.refreshMaterialList();
    session_.host.showMainWindow();
}

void EditorWindow::Text13_KeyDown(int keyCode)
{
    // Enter leads through the fields in order: name, density, number of elements, then the button
    // that confirms the count.
    if (keyCode == forms::key::Enter)
        Text14.setFocus();
}

void EditorWindow::Text14_KeyDown(int keyCode)
{
    if (keyCode == forms::key::Enter)
        Text2.setFocus();
}

void EditorWindow::Text2_KeyDown(int keyCode)
{
    if (keyCode == forms::key::Enter)
        Command3.setFocus();
}

void EditorWindow::Text1_KeyDown(int keyCode)
{
    // A disabled save button takes no focus, so Enter then does nothing.
    if (keyCode == forms::key::Enter)
        Command1.setFocus();
}

// ---------------------------------------------------------------- the two editors

CompoundEditor::CompoundEditor(MaterialEditor::Impl& session)
    : EditorWindow(session, {MaterialRoad::Compound, "Form4", "New chemical compound", 6570, 9180,
                             "Create  a new chemical compound data", "Chemical compound", "( Up to 5 )",
                             "Number", 5, 360, " Input File name "})
{
    // Called from the constructor body, when the controls handed over have been constructed. Each
    // triple is number, element and amount, and its position is the row: Label10, Text5 and Text10
    // form row 3.
    finish({Label13, Label15, Label16, Label18, Label17}, {{&Label8, &Text3, &Text8},
                                                           {&Label9, &Text4, &Text9},
                                                           {&Label10, &Text5, &Text10},
                                                           {&Label11, &Text6, &Text11},
                                                           {&Label12, &Text7, &Text12}});
}

MixtureEditor::MixtureEditor(MaterialEditor::Impl& session)
    : EditorWindow(session, {MaterialRoad::Mixture, "Form6", "New mixture medium", 6705, 9750,
                             "Create a new mixture data", "Mixture", "( Up to 15 )", "Weight %", 15, 240,
                             "ファイル名を入力してください"})
{
    // The control numbers do not run on evenly: row 5 has Text7 and Text12, row 6 has Text15 and
    // Text20, since Text13 and Text14 are the name and density boxes. The order of the triples
    // alone decides the row, so keep it when changing the list.
    finish({Label24, Label26, Label25, Label28, Label27},
           {{&Label8, &Text3, &Text8},    {&Label9, &Text4, &Text9},    {&Label10, &Text5, &Text10},
            {&Label11, &Text6, &Text11},  {&Label12, &Text7, &Text12},  {&Label13, &Text15, &Text20},
            {&Label15, &Text16, &Text21}, {&Label16, &Text17, &Text22}, {&Label17, &Text18, &Text23},
            {&Label18, &Text19, &Text24}, {&Label19, &Text25, &Text30}, {&Label20, &Text26, &Text31},
            {&Label21, &Text27, &Text32}, {&Label22, &Text28, &Text33}, {&Label23, &Text29, &Text34}});
}

} // namespace editor
