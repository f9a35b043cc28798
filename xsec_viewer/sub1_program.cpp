/*
 * Carries out the enlarged view's reset and overlay, the CSV export, and the layout and closing of
 * the enlarged window. Drawing steps are worked out first and then played into form3's picture,
 * while EnlargedViewInUse in the shared module records whether a graph is there; the frame's image
 * button reads the same flag. The save dialogs receive their program-specific work as callbacks
 * that capture the program, so it must outlive them.
 */
#include <exception>

#include "common/text_writer.h"
#include "forms/local_text.h"
#include "xsec_viewer/cross_section_csv.h"
#include "xsec_viewer/cross_section_file.h"
#include "xsec_viewer/graph_geometry.h"
#include "xsec_viewer/graph_player.h"
#include "xsec_viewer/xsec_windows.h"

namespace xsec {

Sub1Program::Sub1Program()
    : form7{[this] {
          return std::make_unique<ImageSaveDialog>(ImageSaveDialog::crossSectionTexts(),
                                                   [this]() -> forms::PictureBox& { return form3->Picture1; });
      }},
      form8{[this] {
          return std::make_unique<CsvSaveDialog>(CsvSaveDialog::crossSectionTexts(),
                                                 [this](CsvSaveDialog& d) { Form8_Command1_Click(d); });
      }}
{
}

Sub1Program::~Sub1Program() = default;

EditorLink& Sub1Program::editor()
{
    // Made on the first call and kept, so later callers share one link bound to form1.
    if (!editor_)
        editor_ = makeEditorLink(*form1);
    return *editor_;
}

void Sub1Program::ResetEnlargedView()
{
    EnlargedViewWindow& view = *form3;
    view.setCaption("");
    playSteps(view.Picture1, enlargedReset());
    module.EnlargedViewInUse = 0;
}

void Sub1Program::AddToEnlargedView()
{
    EnlargedViewWindow& view = *form3;
    // The flag must still hold its old value here and in the caption choice below; set earlier, a
    // first graph would be treated as an overlay.
    playSteps(view.Picture1, enlargedAdd(module, module.EnlargedViewInUse));
    const std::string& graphCaption = form2->caption();
    // Captions "A" and then "B" give "A" and then "A  & B".
    view.setCaption(module.EnlargedViewInUse == 0 ? graphCaption
                                                  : view.caption() + "  & " + graphCaption);
    module.EnlargedViewInUse = 1;
    view.show();
}

void Sub1Program::Form8_Command1_Click(CsvSaveDialog& dialog)
{
    if (dialog.Text1.text().empty()) {
        forms::msgBox(" Input the File name ", forms::MsgIcon::Exclamation);
        return;
    }
    if (module.DataPath.empty()) {
        forms::msgBox("Select material ", forms::MsgIcon::Exclamation);
        return;
    }
    // An empty result needs no message here, because typedTarget has already shown one.
    const auto target = dialog.typedTarget();
    if (!target)
        return;
    // A table of its own: the look-ups keep answering for the material that is shown.
    CrossSectionTable table;
    try {
        table = readCrossSectionTable(resolveDataPath(module.DataPath));
    } catch (const std::exception&) {
        forms::msgBox(" This file cannot be read ", forms::MsgIcon::Exclamation);
        return;
    }
    // An empty result means success. On failure the dialog stays open, so another name can be
    // tried.
    if (!orbek::writeFileWhole(*target, crossSectionCsv(table)).empty()) {
        forms::msgBox(" The file could not be saved ", forms::MsgIcon::Exclamation);
        return;
    }
    forms::msgBox("  Data saved in the Excel csv format ");
    dialog.hide();
}

EnlargedViewWindow::EnlargedViewWindow(Sub1Program& program)
    : EnlargedViewFrame(
          "Form3", 13695, 12975, [&program] { return program.module.EnlargedViewInUse; },
          [&program]() -> ImageSaveDialog& { return *program.form7; }),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    Picture1.setPlace(0, 0, 13695, 12975);
    setScreenPlace(1500, 600);
    Picture1.setScale(-1.5, 19.1, 13.5, -21);
    Picture1.setFont("Times New Roman", 12);
    Picture1.setForeColor(forms::Color::fromBgr(0x00FFFFFF));
    Picture1.setBackColor(forms::Color::fromBgr(0x00800000));
    Command1.setPlace(120, 12525, 2775, 375);
    Command2.setPlace(12360, 12525, 1215, 375);
    Command2.onClick = [this] { Command2_Click(); };
}

void EnlargedViewWindow::Command2_Click()
{
    program_.ResetEnlargedView();
    hide();
    program_.module.EnlargedViewInUse = 0;
    // Gives the graph window's button its caption and enabled state back, so a graph can be
    // enlarged again.
    program_.form2->Command1.setCaption("Enlarged View");
    program_.form2->Command1.setEnabled(true);
}

} // namespace xsec
