/*
 * Ties the program's windows together: the constructor gives each form a factory that builds its
 * window, and the two save dialogs get callbacks that lead back to this object. The other methods
 * redraw the enlarged view in form3 from the shared module and export the selected material as
 * CSV.
 */
#include <exception>

#include "coef_viewer/coef_windows.h"
#include "coef_viewer/coefficient_csv.h"
#include "coef_viewer/graph_geometry.h"
#include "common/system_path.h"
#include "common/text_reader.h"
#include "common/text_writer.h"
#include "xsec_viewer/graph_player.h"

namespace coef {

void cannotRead() { forms::msgBox(" This file cannot be read ", forms::MsgIcon::Exclamation); }

Sub2Program::Sub2Program()
    : form1([this] { return std::make_unique<CoefficientMainWindow>(*this); }),
      form2([this] { return std::make_unique<CoefficientGraphWindow>(*this); }),
      form3([this] { return std::make_unique<EnlargedViewWindow>(*this); }),
      form4([this] { return std::make_unique<CompositionWindow>(*this); }),
      form5([this] { return std::make_unique<EqualIntervalDialog>(*this); }),
      form6([this] { return std::make_unique<CoefficientMaterialEditor>(*this); }),
      form7([this] { return std::make_unique<CoefficientTableWindow>(*this); }),
      form8([this] {
          xsec::SaveDialogTexts t{"Form8", "Save  in the CSV format", "Save in the Excel csv format",
                                  "Input the file name without the extension", 5910, 9195};
          return std::make_unique<xsec::CsvSaveDialog>(t, [this](xsec::CsvSaveDialog& d) { writeCoefficientCsv(d); });
      }),
      form9([this] {
          xsec::SaveDialogTexts t{"Form9", "Image save", "Image save in bmp format",
                                  "Input the File name without the extension", 6390, 9615};
          // The picture is looked up when the dialog calls back, so form3 need not be touched
          // while the dialog is built.
          return std::make_unique<xsec::ImageSaveDialog>(t, [this]() -> forms::PictureBox& { return form3->Picture1; });
      }),
      notice([] { return std::make_unique<xsec::StartFromMenuNotice>("Form10"); })
{
}

void Sub2Program::ResetEnlargedView()
{
    EnlargedViewWindow& w = *form3;
    xsec::playSteps(w.Picture1, enlargedReset());
    w.setCaption("");
    // AddToEnlargedView passes this value on to enlargedAdd, so it has to return to 0 together
    // with the picture.
    module.enlargedViewInUse = 0;
}

void Sub2Program::AddToEnlargedView()
{
    xsec::playSteps(form3->Picture1, enlargedAdd(module, module.enlargedViewInUse));
}

// Hides the dialog only after a successful write; the earlier returns do not hide it, so the user
// can correct the entry and try again.
void Sub2Program::writeCoefficientCsv(xsec::CsvSaveDialog& d)
{
    if (d.Text1.text().empty()) {
        forms::msgBox(" Input the file name ", forms::MsgIcon::Exclamation);
        return;
    }
    if (module.dataPath.empty()) {
        forms::msgBox("Select material", forms::MsgIcon::Exclamation);
        return;
    }
    // Read into a table of its own: the windows keep answering for the material they show.
    CoefficientTable table;
    try {
        auto path = orbek::resolveSystemPath(module.dataPath);
        // Thrown inside the try so that a refused path ends in the same message as an unreadable
        // or malformed file.
        if (!path)
            throw orbek::ReadError("not a path of the installation folder");
        table = parseCoefficientFile(orbek::readFileBytes(*path), false);
    } catch (const std::exception&) {
        cannotRead();
        return;
    }
    const std::optional<std::filesystem::path> target = d.typedTarget();
    if (!target)
        return;
    // writeFileWhole reports a failure as text; an empty text means the file was written.
    if (!orbek::writeFileWhole(*target, coefficientCsvBytes(table)).empty()) {
        forms::msgBox(" The file could not be saved ", forms::MsgIcon::Exclamation);
        return;
    }
    forms::msgBox(" Data saved in Excel csv format ");
    d.hide();
}

} // namespace coef
