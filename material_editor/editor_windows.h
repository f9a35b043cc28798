#pragma once
// The material editor's windows: the chooser (Form5), the compound editor (Form4) and the
// mixture editor (Form6), and the state they share.
#include "forms/form.h"
#include "material_editor/component_rows.h"
#include "material_editor/editor_host.h"
#include "material_editor/material_builder.h"
#include "material_editor/material_editor.h"

#include <memory>

namespace editor {

class NewMaterialChooser;
class CompoundEditor;
class MixtureEditor;

// The editors' input state: one set for the program, shared by both editors.
struct EditorInputState {
    double ComponentCount = 0.0; // as read by the last first stage that passed, not rounded
    ComponentInput components;   // ComponentFiles, ComponentAmounts
};

struct MaterialEditor::Impl {
    explicit Impl(CrossSectionEditorHost& h);

    CrossSectionEditorHost& host;
    EditorInputState input;
    forms::FormHandle<NewMaterialChooser> chooser;
    forms::FormHandle<CompoundEditor> compound;
    forms::FormHandle<MixtureEditor> mixture;
};

class NewMaterialChooser : public forms::Form {
public:
    explicit NewMaterialChooser(MaterialEditor::Impl& session);

    forms::Label Label1{*this};
    forms::Label Label3{*this};
    forms::Label Label4{*this};
    forms::CommandButton Command1{*this};
    forms::CommandButton Command2{*this};
    forms::CommandButton Command3{*this};

    void Command1_Click(); // "Chemical compound"
    void Command2_Click(); // "Mixture"
    void Command3_Click(); // "Cancel"

private:
    MaterialEditor::Impl& session_;
};

// What differs between the two editors.
struct EditorTraits {
    MaterialRoad road;
    std::string objectName;
    std::string caption;
    double width, height;    // client area, twips
    std::string heading;
    std::string defaultName; // the name box after a reset or an empty name
    std::string limitText;
    std::string amountHeader;
    int rows;
    double rowGap;           // twips between rows
    std::string emptyFileNameMessage;
};

// Both editors: the controls they share by name, the first stage, the save, Cancel, the
// Enter-key chain. Each editor adds the controls whose names differ.
class EditorWindow : public forms::Form {
public:
    forms::Label Label1{*this};  // "File name without the extension"
    forms::Label Label2{*this};  // "Number of elements"
    forms::Label Label3{*this};  // heading
    forms::Label Label4{*this};  // "Element"
    forms::Label Label5{*this};  // "Number" / "Weight %"
    forms::Label Label6{*this};  // "Substance name"
    forms::Label Label7{*this};  // "Density"
    forms::Label Label14{*this}; // "g/cm3"
    forms::TextBox Text13{*this}; // name
    forms::TextBox Text14{*this}; // density
    forms::TextBox Text2{*this};  // number of elements
    forms::CommandButton Command3{*this}; // first stage "OK"
    forms::FileListBox File1{*this};
    forms::PictureBox Picture1{*this};
    forms::TextBox Text1{*this}; // file name
    forms::OptionButton Option1{*this};
    forms::OptionButton Option2{*this};
    forms::OptionButton Option3{*this};
    forms::CommandButton Command1{*this}; // save "OK"
    forms::CommandButton Command2{*this}; // "Cancel"
    // Rows 1-5.
    forms::Label Label8{*this}, Label9{*this}, Label10{*this}, Label11{*this}, Label12{*this};
    forms::TextBox Text3{*this}, Text4{*this}, Text5{*this}, Text6{*this}, Text7{*this};
    forms::TextBox Text8{*this}, Text9{*this}, Text10{*this}, Text11{*this}, Text12{*this};

    void Form_Load();
    void Command3_Click(); // first stage
    void Command1_Click(); // save
    void Command2_Click(); // Cancel
    void Text13_KeyDown(int keyCode);
    void Text14_KeyDown(int keyCode);
    void Text2_KeyDown(int keyCode);
    void Text1_KeyDown(int keyCode);

    // The chooser's reset before the editor is shown.
    void reset();
    ComponentRowEntry& rows() { return *rowEntry_; }
    const EditorTraits& traits() const { return traits_; }

protected:
    EditorWindow(MaterialEditor::Impl& session, EditorTraits traits);
    struct OwnLabels {
        forms::Label& listCaption;
        forms::Label& limit;
        forms::Label& rowsCaption;
        forms::Label& numberHeader;
        forms::Label& category;
    };
    // Run by each editor once its own controls exist: places everything, wires the handlers.
    void finish(OwnLabels own, const std::vector<ComponentRowControls>& rows);

private:
    // The first stage's checks of the name and the density, with their messages and resets.
    bool nameAndDensityPass();
    void saveFailed();

    MaterialEditor::Impl& session_;
    EditorTraits traits_;
    std::unique_ptr<ComponentRowEntry> rowEntry_;
};

class CompoundEditor : public EditorWindow {
public:
    explicit CompoundEditor(MaterialEditor::Impl& session);

    forms::Label Label13{*this}; // "1  Select element"
    forms::Label Label15{*this}; // "( Up to 5 )"
    forms::Label Label16{*this}; // "2  Click the target No."
    forms::Label Label17{*this}; // "Category"
    forms::Label Label18{*this}; // "No."
};

class MixtureEditor : public EditorWindow {
public:
    explicit MixtureEditor(MaterialEditor::Impl& session);

    forms::Label Label24{*this}; // "1  Select element"
    forms::Label Label25{*this}; // "2  Click the target No."
    forms::Label Label26{*this}; // "( Up to 15 )"
    forms::Label Label27{*this}; // "Category"
    forms::Label Label28{*this}; // "No."
    // Rows 6-15.
    forms::Label Label13{*this}, Label15{*this}, Label16{*this}, Label17{*this}, Label18{*this};
    forms::Label Label19{*this}, Label20{*this}, Label21{*this}, Label22{*this}, Label23{*this};
    forms::TextBox Text15{*this}, Text16{*this}, Text17{*this}, Text18{*this}, Text19{*this};
    forms::TextBox Text25{*this}, Text26{*this}, Text27{*this}, Text28{*this}, Text29{*this};
    forms::TextBox Text20{*this}, Text21{*this}, Text22{*this}, Text23{*this}, Text24{*this};
    forms::TextBox Text30{*this}, Text31{*this}, Text32{*this}, Text33{*this}, Text34{*this};
};

} // namespace editor
