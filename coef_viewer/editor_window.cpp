/*
 * Builds the form for entering a new compound or mixture and takes it from blank fields to a saved
 * file. reset() prepares the form, the first OK checks name, density and element count and shows
 * the entry rows, and the second OK checks again and saves. The row entry is given
 * program_.components, the same lists the save request is filled from, so a reset has to clear
 * them together with the fields. Cancel and a successful save both hide the rows and go back to
 * form1.
 */
#include <cmath>
#include <filesystem>

#include "coef_viewer/coef_windows.h"
#include "coef_viewer/window_helpers.h"
#include "coef_viewer/material_save.h"
#include "common/lenient_number.h"
#include "forms/local_text.h"
#include "material_editor/material_builder.h"

namespace coef {

namespace {
const char* const Serif = "Times New Roman";
} // namespace

// The click and key handlers are attached last, so none of them can run while the controls are
// being placed and filled.
CoefficientMaterialEditor::CoefficientMaterialEditor(Sub2Program& program) : forms::Form("Form6"), program_(program)
{
    setCaption("New Compound or New Mixture");
    setClientSize(6705, 9750);
    setBorderStyle(forms::BorderStyle::FixedSingle);
    label(Label3, "Create new material data", 240, 60, 6000, 15.75);
    label(Label26, "Calculate according to the Bragg's addition law", 240, 420, 6200, 11.25);
    label(Label6, "Material name", 240, 840, 1800);
    Text13.setPlace(2040, 840, 4400, 345);
    label(Label7, "Density", 240, 1260, 1800);
    Text14.setPlace(2040, 1260, 1400, 345);
    label(Label24, "g/cm3", 3500, 1260, 900);
    label(Label2, "Number of elements", 240, 1680, 1800);
    Text2.setPlace(2280, 1680, 700, 345);
    label(Label28, "( Up to 15 )", 3060, 1680, 1400);
    Command3.setCaption("OK");
    Command3.setPlace(4800, 1620, 1335, 405);
    label(Label14, "(1) Select element", 240, 2160, 2400);
    File1.setPlace(240, 2520, 1935, 5400);
    File1.setPattern("*.mut");
    File1.setFont("MS PGothic", 11.25);
    label(Label25, "(2) Click number", 2520, 2160, 2400);
    label(Label27, "No.", 2520, 2520, 600);
    label(Label4, "Element", 3240, 2520, 1500);
    label(Label5, "Weight %", 4920, 2520, 1500);
    rowEntry_ = std::make_unique<editor::ComponentRowEntry>(
        File1, program_.components, editor::RowEntryTexts{" Select Element ", " Input Weirht(%) "},
        editor::AmountRule::AnyWeight, false);
    // Rows count from 1 while the control arrays count from 0. Row 15 starts at 2880 + 14 x 330 =
    // 7500 and is 300 high, which keeps it clear of the file name label at 8010.
    for (int r = 1; r <= 15; ++r) {
        const double top = 2880 + (r - 1) * 330;
        rowNumbers[r - 1].setPlace(2520, top, 600, 300);
        rowElements[r - 1].setPlace(3240, top, 1560, 300);
        rowWeights[r - 1].setPlace(4920, top, 1300, 300);
        // The row entry receives pointers to this form's own controls, so these must stay in place
        // for as long as it uses them.
        rowEntry_->addRow(r, {&rowNumbers[r - 1], &rowElements[r - 1], &rowWeights[r - 1]});
    }
    label(Label1, "Input file name without the extension", 240, 8010, 4500);
    Text1.setPlace(240, 8370, 3600, 345);
    label(Label29, "Category ", 4080, 8010, 1500);
    Option1.setCaption("Human tissues");
    Option1.setPlace(4080, 8370, 2400, 300);
    Option2.setCaption("Phantom substances");
    Option2.setPlace(4080, 8670, 2400, 300);
    Option3.setCaption("Others");
    Option3.setPlace(4080, 8970, 2400, 300);
    // Preselected, and also the category Command1_Click falls back to when neither of the other
    // two is chosen.
    Option3.setValue(true);
    Command1.setCaption("OK");
    Command1.setPlace(720, 9240, 1335, 405);
    Command2.setCaption("Cancel");
    Command2.setPlace(2400, 9240, 1335, 405);
    for (forms::CommandButton* b : {&Command1, &Command2, &Command3}) {
        b->setFont(Serif, 12);
        b->setBackColor(xsec::LightYellow);
        b->setGraphicalStyle(true);
    }
    Command3.onClick = [this] { Command3_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Text13.onKeyDown = [this](int k, int) { Text13_KeyDown(k); };
    Text14.onKeyDown = [this](int k, int) { Text14_KeyDown(k); };
    Text2.onKeyDown = [this](int k, int) { Text2_KeyDown(k); };
    Text1.onKeyDown = [this](int k, int) { Text1_KeyDown(k); };
    onLoad = [this] { Form_Load(); };
    // Closing the window takes the same way out as Cancel, so form1 comes back in either case.
    onUnload = [this] { Command2_Click(); };
}

void CoefficientMaterialEditor::Form_Load()
{
    Text1.setText("");
    // The element list stays hidden until reset() shows it.
    File1.setVisible(false);
}

// Puts the form back to the state before the first OK. Name and density get starting values, the
// element count is left blank, and old components are dropped.
void CoefficientMaterialEditor::reset()
{
    Text1.setText("");
    Text2.setText("");
    Text13.setText("Mixture");
    Text14.setText("9.999");
    for (int r = 1; r <= 15; ++r) {
        rowElements[r - 1].setText("");
        rowWeights[r - 1].setText("");
    }
    rowEntry_->hideAll();
    // A row that is shown but not entered again can never bring back an earlier material's element.
    program_.components.clear();
    program_.componentCount = 0;
    File1.setVisible(true);
    // Saving is off until Command3_Click has accepted a count and shown the rows.
    Command1.setEnabled(false);
}

// Both OK buttons call this, because name and density can still be edited after the rows are
// shown. It stops at the first bad field, puts that field's starting value back and returns false,
// so the user sees one message at a time and has to press OK again.
bool CoefficientMaterialEditor::nameAndDensityPass()
{
    if (Text13.text().empty()) {
        forms::msgBox(" Input the material name ", forms::MsgIcon::Exclamation);
        Text13.setText("Mixture");
        return false;
    }
    if (!densityWritable(orbek::lenientValue(Text14.text()))) {
        forms::msgBox(" Density is incorrect ", forms::MsgIcon::Exclamation);
        Text14.setText("9.999");
        return false;
    }
    return true;
}

void CoefficientMaterialEditor::Command3_Click()
{
    if (!nameAndDensityPass())
        return;
    const double n = orbek::lenientValue(Text2.text());
    // The negated test refuses NaN too. The upper limit equals the number of row controls the
    // constructor builds.
    if (!(n >= 1 && n <= 15)) {
        forms::msgBox(" Input number of elements ", forms::MsgIcon::Exclamation);
        return;
    }
    program_.componentCount = n;
    rowEntry_->showRows(n);
    // From here on the save can be pressed. The focus goes to the element list, which is step (1)
    // of the form.
    Command1.setEnabled(true);
    File1.setFocus();
}

// Nothing typed is cleared here; fields, components and count keep their contents until reset()
// runs.
void CoefficientMaterialEditor::Command2_Click()
{
    rowEntry_->hideAll();
    hide();
    program_.form1->show();
}

// Enter leads through the form in order: name, density, element count, then the first OK button.
void CoefficientMaterialEditor::Text13_KeyDown(int k)
{
    if (k == forms::key::Enter)
        Text14.setFocus();
}

void CoefficientMaterialEditor::Text14_KeyDown(int k)
{
    if (k == forms::key::Enter)
        Text2.setFocus();
}

void CoefficientMaterialEditor::Text2_KeyDown(int k)
{
    if (k == forms::key::Enter)
        Command3.setFocus();
}

void CoefficientMaterialEditor::Text1_KeyDown(int k)
{
    if (k != forms::key::Enter)
        return;
    // An empty name gives a message and leaves the focus where it is, so typing can go on.
    if (Text1.text().empty()) {
        forms::msgBox("Input File name ", forms::MsgIcon::Exclamation);
        return;
    }
    Command1.setFocus(); // does nothing while the save is disabled
}

// Checks run from the file name to the material name and density, and the program's own data is
// changed only after the save has succeeded. A refusal at an earlier point leaves the form open
// with the components still in place, ready for another try.
void CoefficientMaterialEditor::Command1_Click()
{
    if (Text1.text().empty()) {
        forms::msgBox(" Input the file name ", forms::MsgIcon::Exclamation);
        return;
    }
    // The name is converted first so that the check sees the same bytes that go into the request.
    const std::string fileName = forms::toLocal8Bit(Text1.text());
    if (!editor::usableFileName(fileName)) {
        forms::msgBox(" This file name cannot be used ", forms::MsgIcon::Exclamation);
        return;
    }
    // Asked again because the fields may have changed since the first OK.
    if (!nameAndDensityPass())
        return;
    CoefficientSaveRequest request;
    request.componentCount = orbek::lenientValue(Text2.text());
    request.componentFiles = program_.components.files;
    request.componentAmounts = program_.components.amounts;
    request.fileName = fileName;
    request.title = forms::toLocal8Bit(Text13.text());
    request.density = orbek::lenientValue(Text14.text());
    request.category = Option1.value()   ? CoefficientCategory::HumanTissues
                       : Option2.value() ? CoefficientCategory::PhantomSubstances
                                         : CoefficientCategory::Others;
    CoefficientSaveResult result;
    try {
        result = saveCoefficientMaterial(std::filesystem::current_path(), request);
    } catch (const SaveError&) {
        // A refused save keeps the form open and the current selection unchanged.
        forms::msgBox(" There is an error in the input data ! ", forms::MsgIcon::None, forms::MsgButtons::Ok,
                      std::string("Input Error"));
        return;
    }
    // The new file becomes the selection; the loaded arrays stay with the material the windows show.
    program_.module.dataPath = result.dataPath;
    program_.module.density = request.density;
    forms::msgBox(" Data saved ", forms::MsgIcon::None, forms::MsgButtons::Ok,
                  "New Data : " + forms::fromLocal8Bit(result.dataPath));
    rowEntry_->hideAll();
    hide();
    // The list is refreshed before form1 appears, giving it the chance to pick up the new file.
    program_.form1->File2.refresh();
    program_.form1->show();
}

} // namespace coef
