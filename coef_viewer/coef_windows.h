#pragma once
// The coefficient viewer's windows and the program that holds them with its module data.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "coef_viewer/coefficient_file.h"
#include "coef_viewer/coefficient_module.h"
#include "coef_viewer/equal_interval.h"
#include "coef_viewer/lookups.h"
#include "forms/form.h"
#include "material_editor/component_rows.h"
#include "xsec_viewer/shared_windows.h"

namespace coef {

class Sub2Program;

// Form1: start-up, material selection, "OK", "Indicate composition", "Delete", "Create New
// Data", exit.
class CoefficientMainWindow : public forms::Form {
public:
    explicit CoefficientMainWindow(Sub2Program& program);

    forms::Label Label7{*this};
    forms::Label Label8{*this};
    forms::Label Label1{*this};
    forms::FileListBox File1{*this};
    forms::FileListBox File2{*this};
    forms::OptionButton Option1{*this};
    forms::OptionButton Option2{*this};
    forms::OptionButton Option3{*this};
    forms::Label Label4{*this};
    forms::TextBox Text1{*this};
    forms::Label Label2{*this};
    forms::TextBox Text2{*this};
    forms::Label Label5{*this};
    forms::CommandButton Command2{*this}; // "OK"
    forms::CommandButton Command4{*this}; // "Indicate composition"
    forms::CommandButton Command3{*this}; // "Delete"
    forms::CommandButton Command6{*this}; // "Create New Data"
    forms::CommandButton Command1{*this}; // exit
    forms::PictureBox Picture2{*this};

    void Form_Load();
    void Form_Unload();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void File1_Click();
    void File2_Click();
    void Command2_Click();
    void Command4_Click();
    void Command3_Click();
    void Command6_Click();
    void Command1_Click();

private:
    void listClick(const char* folder, forms::FileListBox& picked, forms::FileListBox& other);
    Sub2Program& program_;
};

// Form2: the coefficient graph and the ratio graph with the read-out lines.
class CoefficientGraphWindow : public forms::Form {
public:
    explicit CoefficientGraphWindow(Sub2Program& program);

    forms::PictureBox Picture1{*this};
    forms::PictureBox Picture2{*this};
    forms::CommandButton Command1{Picture1};
    forms::PictureBox Picture3{static_cast<forms::Container&>(Picture2)};
    forms::TextBox Text1{Picture2};
    forms::Line Line1{Picture1};
    forms::Line Line2{Picture1};
    forms::Line Line3{Picture1};
    forms::Line Line4{Picture1};
    forms::Line Line5{Picture2};

    void Picture1_MouseMove(int button, int shift, float x, float y);
    void Picture2_MouseMove(int button, int shift, float x, float y);
    void Command1_Click();

    // Draws both graphs of the loaded material and hides the read-out.
    void drawGraphs();
    // The cursor lines at an energy and three coefficients.
    void placeCursor(double energy, double mu, double muTr, double muEn);
    void hideCursor();

private:
    void readout(forms::PictureBox& picture, float x, float y, const char* ratioPattern);
    Sub2Program& program_;
};

// Form3: the enlarged view; its "Save as a BMP image" is the shared one.
class EnlargedViewWindow : public xsec::EnlargedViewFrame {
public:
    explicit EnlargedViewWindow(Sub2Program& program);
    void Command2_Click(); // "Close"

private:
    Sub2Program& program_;
};

// Form4: the composition table.
class CompositionWindow : public forms::Form {
public:
    explicit CompositionWindow(Sub2Program& program);

    forms::Label Label1{*this};
    forms::Label Label2{*this};
    forms::PictureBox Picture1{*this};
    forms::CommandButton Command1{*this};

    void Command1_Click();

private:
    Sub2Program& program_;
};

// Form5: the equal-interval table.
class EqualIntervalDialog : public forms::Form {
public:
    explicit EqualIntervalDialog(Sub2Program& program);

    forms::Label Label1{*this};
    forms::Label Label6{*this};
    forms::TextBox Text3{*this};
    forms::Label Label8{*this};
    forms::TextBox Text4{*this};
    forms::Label Label7{*this};
    forms::Label Label9{*this};
    forms::Label Label2{*this};
    forms::TextBox Text1{*this};
    forms::Label Label3{*this};
    forms::Label Label11{*this};
    forms::Label Label17{*this};
    forms::Label Frame1{*this};
    forms::OptionButton Option1{*this};
    forms::OptionButton Option2{*this};
    forms::CommandButton Command4{*this}; // "OK"
    forms::CommandButton Command5{*this}; // "Interpolation calculation"
    forms::CommandButton Command3{*this}; // "Check"
    forms::Label Label23{*this};
    forms::Label Label15{*this};
    forms::Label Label14{*this};
    forms::Label Label24{*this}, Label25{*this};
    forms::Label Label13{*this}, Label12{*this};
    forms::Label Label22{*this}, Label20{*this}, Label21{*this};
    forms::ListBox List1{*this};
    forms::Label Label4{*this};
    forms::DriveListBox Drive1{*this};
    forms::DirListBox Dir1{*this};
    forms::FileListBox File1{*this};
    forms::Label Label5{*this};
    forms::TextBox Text2{*this};
    forms::Label Label10{*this};
    forms::CommandButton Command1{*this}; // "Save"
    forms::CommandButton Command2{*this}; // "Cancel"

    void open(); // the table window's "Create data with equal energy intevals"
    void Command4_Click();
    void Command5_Click();
    void Command3_Click();
    void Command1_Click();
    void Command2_Click();
    void File1_Click();
    void Dir1_Change();
    void Drive1_Change();
    void Option_Click();

    // How long "Check" waits for the resampler's result, in milliseconds.
    int resultWaitMs = 5000;

private:
    enum class Method { Linear, Spline };
    Method selected() const { return Option2.value() ? Method::Spline : Method::Linear; }

    Sub2Program& program_;
    double GridPointCount = 0; // as the last accepted "OK" computed it
    double GridInterval = 0;
    // The grid fixed by the last accepted "OK", for its method.
    std::optional<Grid> fixed_;
    Method fixedFor_ = Method::Linear;
    // The table that "Check" lists and "Save" writes.
    Grid listedGrid_;
    std::vector<Coefficients> GridTable;
    std::vector<Coefficients> computed_; // the linear road's table before "Check"
    Grid computedGrid_;                  // the grid it was computed on
    bool runStarted_ = false;
    bool checking_ = false; // "Check" is waiting for the result
};

// Form6: the coefficient material editor.
class CoefficientMaterialEditor : public forms::Form {
public:
    explicit CoefficientMaterialEditor(Sub2Program& program);

    forms::Label Label3{*this};
    forms::Label Label6{*this};
    forms::TextBox Text13{*this};
    forms::Label Label7{*this};
    forms::TextBox Text14{*this};
    forms::Label Label24{*this};
    forms::Label Label2{*this};
    forms::TextBox Text2{*this};
    forms::Label Label28{*this};
    forms::CommandButton Command3{*this};
    forms::Label Label26{*this};
    forms::Label Label14{*this};
    forms::FileListBox File1{*this};
    forms::Label Label25{*this};
    forms::Label Label27{*this};
    forms::Label Label4{*this};
    forms::Label Label5{*this};
    forms::Label Label1{*this};
    forms::TextBox Text1{*this};
    forms::Label Label29{*this};
    forms::OptionButton Option1{*this};
    forms::OptionButton Option2{*this};
    forms::OptionButton Option3{*this};
    forms::CommandButton Command1{*this}; // save "OK"
    forms::CommandButton Command2{*this}; // "Cancel"
    forms::ControlArray<forms::Label> rowNumbers{*this, 15};
    forms::ControlArray<forms::TextBox> rowElements{*this, 15};
    forms::ControlArray<forms::TextBox> rowWeights{*this, 15};

    void Form_Load();
    void Command3_Click();
    void Command1_Click();
    void Command2_Click();
    void Text13_KeyDown(int keyCode);
    void Text14_KeyDown(int keyCode);
    void Text2_KeyDown(int keyCode);
    void Text1_KeyDown(int keyCode);

    // "Create New Data": boxes emptied, name and density set, rows hidden, save disabled.
    void reset();
    editor::ComponentRowEntry& rows() { return *rowEntry_; }

private:
    bool nameAndDensityPass();
    Sub2Program& program_;
    std::unique_ptr<editor::ComponentRowEntry> rowEntry_;
};

// Form7: the table, the look-ups and the two dialogs' buttons.
class CoefficientTableWindow : public forms::Form {
public:
    explicit CoefficientTableWindow(Sub2Program& program);

    forms::Label Label3{*this}, Label23{*this}, Label7{*this}, Label8{*this};
    forms::Label Label24{*this}, Label25{*this}, Label9{*this}, Label10{*this};
    forms::Label Label17{*this}, Label19{*this}, Label18{*this};
    forms::ListBox List1{*this};
    forms::Label Label11{*this}, Label20{*this}, Label12{*this}, Label13{*this};
    forms::CommandButton Command1{*this}, Command2{*this}, Command3{*this}, Command4{*this};
    forms::TextBox Text3{*this}; // photon energy
    forms::TextBox Text4{*this}; // mu/rho
    forms::TextBox Text6{*this}; // mu_tr/rho
    forms::TextBox Text5{*this}; // mu_en/rho
    forms::Label Label14{*this}, Label2{*this}, Label1{*this}, Label16{*this};
    forms::CommandButton Command6{*this}; // 'Save in "csv format"'
    forms::CommandButton Command5{*this}; // "Create data with equal energy intevals"
    forms::PictureBox Picture2{*this};

    void clearButton(forms::TextBox& own);
    void List1_Click();
    void Text3_KeyDown(int keyCode, int shift);
    void valueKeyDown(Column column, int keyCode);
    void Command5_Click();
    void Command6_Click();

private:
    Sub2Program& program_;
};

// The program: module data, windows, and the two enlarged-view procedures.
class Sub2Program {
public:
    Sub2Program();

    CoefficientModule module;
    editor::ComponentInput components; // ComponentFiles, ComponentAmounts
    double componentCount = 0;

    forms::FormHandle<CoefficientMainWindow> form1;
    forms::FormHandle<CoefficientGraphWindow> form2;
    forms::FormHandle<EnlargedViewWindow> form3;
    forms::FormHandle<CompositionWindow> form4;
    forms::FormHandle<EqualIntervalDialog> form5;
    forms::FormHandle<CoefficientMaterialEditor> form6;
    forms::FormHandle<CoefficientTableWindow> form7;
    forms::FormHandle<xsec::CsvSaveDialog> form8;
    forms::FormHandle<xsec::ImageSaveDialog> form9;
    forms::FormHandle<xsec::StartFromMenuNotice> notice;

    void ResetEnlargedView();
    void AddToEnlargedView();
    // The CSV dialog's "OK": the file named by DataPath, read again, as a CoefficientCsv.
    void writeCoefficientCsv(xsec::CsvSaveDialog& dialog);
};

// The messages of our own.
void cannotRead();

} // namespace coef
