#pragma once
// The cross-section viewer's windows and the program that holds them with its module data.
#include <memory>
#include <string>

#include "forms/form.h"
#include "material_editor/editor_host.h"
#include "xsec_viewer/cross_section_module.h"
#include "xsec_viewer/editor_link.h"
#include "xsec_viewer/shared_windows.h"

namespace xsec {

class Sub1Program;

// Form1: start-up, material selection, "OK", "Delete", "Create New Data", exit.
class CrossSectionMainWindow : public forms::Form, public editor::CrossSectionEditorHost {
public:
    explicit CrossSectionMainWindow(Sub1Program& program);

    forms::Label Label2{*this};
    forms::Label Label1{*this};
    forms::FileListBox File1{*this};
    forms::OptionButton Option1{*this};
    forms::OptionButton Option2{*this};
    forms::OptionButton Option3{*this};
    forms::FileListBox File2{*this};
    forms::CommandButton Command3{*this};
    forms::Label Label4{*this};
    forms::TextBox Text1{*this};
    forms::Label Label5{*this};
    forms::TextBox Text2{*this};
    forms::Label Label7{*this};
    forms::CommandButton Command2{*this};
    forms::CommandButton Command1{*this};
    forms::CommandButton Command4{*this};
    forms::PictureBox Picture2{*this};

    void Form_Load();
    void Form_Unload();
    void File1_Click();
    void File2_Click();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Command2_Click(); // GO
    void Command3_Click(); // Delete
    void Command4_Click(); // Create New Data
    void Command1_Click(); // exit

    // editor::CrossSectionEditorHost
    CrossSectionModule& module() override;
    void showMainWindow() override { show(); }
    void refreshMaterialList() override { File2.refresh(); }

private:
    void listClick(const char* folder, forms::FileListBox& picked, forms::FileListBox& other);
    Sub1Program& program_;
};

// Form2: the absolute and the fraction graph with the read-out cross-hair.
class CrossSectionGraphWindow : public forms::Form {
public:
    explicit CrossSectionGraphWindow(Sub1Program& program);

    forms::PictureBox Picture1{*this};
    forms::CommandButton Command1{*this};
    forms::PictureBox Picture2{*this};
    forms::Line Line1{Picture1};
    forms::Line Line2{Picture1};
    forms::Line Line3{Picture2};
    forms::Line Line4{Picture2};

    void Picture1_MouseMove(int button, int shift, float x, float y);
    void Picture2_MouseMove(int button, int shift, float x, float y);
    void Command1_Click();

private:
    void readout(forms::PictureBox& picture, float x, float y, double upperY, bool absolute);
    Sub1Program& program_;
};

// Form3: several materials overlaid on one larger absolute graph.
class EnlargedViewWindow : public EnlargedViewFrame {
public:
    explicit EnlargedViewWindow(Sub1Program& program);

    void Command2_Click(); // Close

private:
    Sub1Program& program_;
};

// Form10: the row list, the row display and the two look-ups.
class CrossSectionValueWindow : public forms::Form {
public:
    explicit CrossSectionValueWindow(Sub1Program& program);

    forms::Label Label1{*this};
    forms::Label Label23{*this}, Label8{*this}, Label7{*this};
    forms::Label Label10{*this}, Label12{*this}, Label9{*this};
    forms::Label Label13{*this}, Label15{*this};
    forms::Label Label16{*this}, Label20{*this}, Label22{*this}, Label24{*this};
    forms::ControlArray<forms::Label> Label17{*this, 5}; // "cm"
    forms::ControlArray<forms::Label> Label19{*this, 5}; // "2"
    forms::ControlArray<forms::Label> Label18{*this, 5}; // "/g"
    forms::ListBox List1{*this};
    forms::Label Label11{*this};
    forms::TextBox Text3{*this};
    forms::Label Label26{*this};
    forms::CommandButton Command1{*this};
    forms::Label Label25{*this};
    forms::TextBox Text5{*this};
    forms::Label Label6{*this};
    forms::Label Label28{*this};
    forms::TextBox Text6{*this};
    forms::Label Label5{*this};
    forms::Label Label29{*this};
    forms::TextBox Text7{*this};
    forms::Label Label4{*this};
    forms::Label Label30{*this};
    forms::TextBox Text8{*this};
    forms::Label Label3{*this};
    forms::Label Label31{*this};
    forms::TextBox Text9{*this};
    forms::Label Label2{*this};
    forms::Label Label32{*this};
    forms::TextBox Text4{*this};
    forms::Label Label35{*this};
    forms::CommandButton Command3{*this};
    forms::CommandButton Command5{*this};
    forms::PictureBox Picture2{*this};

    void List1_Click();
    void Text3_KeyPress(int keyAscii);
    void Text4_KeyPress(int keyAscii);
    void Command1_Click();
    void Command3_Click();
    void Command5_Click();

    // The seven boxes, in the order start-up and "OK" treat them.
    std::vector<forms::TextBox*> boxes();
    std::vector<forms::Label*> valueLabels();

private:
    void showValues(double energy, double coherent, double incoherent, double photoelectric,
                    double pairNuclear, double pairElectron, double total);
    void clearBoxes();
    Sub1Program& program_;
};

// The program: its module data, its windows (each created on first use) and the module
// procedures of the enlarged view.
class Sub1Program {
public:
    Sub1Program();
    ~Sub1Program();

    CrossSectionModule module;

    forms::FormHandle<CrossSectionMainWindow> form1{[this] { return std::make_unique<CrossSectionMainWindow>(*this); }};
    forms::FormHandle<CrossSectionGraphWindow> form2{[this] { return std::make_unique<CrossSectionGraphWindow>(*this); }};
    forms::FormHandle<EnlargedViewWindow> form3{[this] { return std::make_unique<EnlargedViewWindow>(*this); }};
    forms::FormHandle<ImageSaveDialog> form7;
    forms::FormHandle<CsvSaveDialog> form8;
    forms::FormHandle<StartFromMenuNotice> form9{[] { return std::make_unique<StartFromMenuNotice>("Form9"); }};
    forms::FormHandle<CrossSectionValueWindow> form10{[this] { return std::make_unique<CrossSectionValueWindow>(*this); }};

    EditorLink& editor();

    // True while "OK" runs: what runs inside its pending-events step must not add to the
    // enlarged view, delete or leave for the editor with the windows half updated.
    bool loading = false;

    void ResetEnlargedView();
    void AddToEnlargedView();

    // "OK" of the CSV save dialog.
    void Form8_Command1_Click(CsvSaveDialog& dialog);

private:
    std::unique_ptr<EditorLink> editor_;
};

} // namespace xsec
