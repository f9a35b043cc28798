/*
 * Runs the dialog that makes, lists and saves a table at equal energy steps. Each step enables the
 * next: OK fixes a grid for the chosen method, the calculation button computes the linear table or
 * starts the spline program, Check fills the list, and Save writes the CSV. fixed_ and fixedFor_
 * tie the middle steps to the last accepted OK, while listedGrid_ and GridTable hold what was
 * listed, so the saved file agrees with the list. The spline method passes its request through
 * B2F.dat and its result through F2B.dat.
 */
#include <chrono>
#include <filesystem>
#include <thread>

#include "coef_viewer/coef_windows.h"
#include "coef_viewer/window_helpers.h"
#include "common/lenient_number.h"
#include "common/system_path.h"
#include "common/text_reader.h"
#include "common/text_writer.h"
#include "forms/errors.h"
#include "forms/local_text.h"
#include "xsec_viewer/shared_windows.h"

namespace coef {

namespace {
const char* const Serif = "Times New Roman";
} // namespace

EqualIntervalDialog::EqualIntervalDialog(Sub2Program& program) : forms::Form("Form5"), program_(program)
{
    setClientSize(8400, 14100);
    setBorderStyle(forms::BorderStyle::FixedSingle);
    label(Label1, "Create data for equal energy intervals", 240, 120, 7800, 15.75);
    label(Label6, "Energy range", 240, 600, 2400);
    Text3.setPlace(360, 960, 1095, 375);
    // The start cannot be edited: open() sets it to 1.0, the energy from which Grid::energyKeV
    // counts.
    Text3.setEnabled(false);
    label(Label8, "～", 1560, 960, 300);
    Text4.setPlace(1920, 960, 1095, 375);
    label(Label7, "keV", 3120, 960, 600);
    label(Label9, "Max. 500 keV", 3840, 960, 1800);
    label(Label2, "Energy interval", 240, 1440, 2400);
    Text1.setPlace(360, 1800, 1095, 375);
    label(Label3, "keV", 1560, 1800, 600);
    label(Label11, "Min. 0.1 keV", 2280, 1800, 1800);
    label(Label17, "(Up to 1000 points)", 4200, 1800, 2400);
    label(Frame1, "Interpolation method", 240, 2280, 4000);
    Option1.setCaption("Linear interpolation on the log-log scale");
    Option1.setPlace(360, 2640, 5400, 315);
    Option2.setCaption("Spline interpolation on the log-log scale");
    Option2.setPlace(360, 3000, 5400, 315);
    for (forms::OptionButton* o : {&Option1, &Option2})
        o->setFont(Serif, 12);
    Command4.setCaption("OK");
    Command4.setPlace(6000, 2640, 1935, 435);
    Command5.setCaption("Interpolation calculation");
    Command5.setPlace(360, 3480, 3600, 435);
    Command3.setCaption("Check");
    Command3.setPlace(4200, 3480, 1935, 435);
    // Column headings over the list's fixed-pitch columns; the subscripts sit in the gaps.
    label(Label23, "Photon energy", 240, 3960, 1600, 11.25);
    label(Label15, "keV", 600, 4200, 600, 11.25);
    label(Label14, "μ/ρ", 1860, 3960, 900, 11.25);
    label(Label24, "μ  /ρ", 3360, 3960, 900, 11.25);
    label(Label25, "tr", 3480, 4020, 300, 7.5);
    label(Label13, "μ   /ρ", 4860, 3960, 900, 11.25);
    label(Label12, "en", 4980, 4020, 300, 7.5);
    label(Label22, "cm", 6240, 3960, 300, 11.25);
    label(Label20, "2", 6525, 3915, 150, 7.5);
    label(Label21, "/g", 6615, 3960, 300, 11.25);
    List1.setPlace(240, 4440, 7920, 4800);
    List1.setFont("Liberation Mono", 10.5);
    label(Label4, "Save Forder", 240, 9360, 2400);
    Drive1.setPlace(240, 9720, 3800, 360);
    Dir1.setPlace(240, 10140, 3800, 2400);
    File1.setPlace(4200, 9720, 3960, 2820);
    File1.setPattern("*.csv");
    label(Label5, "Input the File name without the extension", 240, 12600, 6000);
    Text2.setPlace(240, 12960, 4800, 375);
    label(Label10, "( Save in Excel csv format )", 5160, 12960, 3000);
    Command1.setCaption("Save");
    Command1.setPlace(1440, 13500, 1935, 435);
    Command2.setCaption("Cancel");
    Command2.setPlace(4560, 13500, 1935, 435);
    for (forms::CommandButton* b : {&Command1, &Command2, &Command3, &Command4, &Command5}) {
        b->setFont(Serif, 12);
        b->setBackColor(xsec::LightYellow);
        b->setGraphicalStyle(true);
    }
    for (forms::TextBox* t : {&Text1, &Text2, &Text3, &Text4})
        t->setFont(Serif, 12);
    Dir1.setPath(".");
    File1.setPath(Dir1.path());
    // Set before the option handlers are attached, so Option_Click does not run here.
    Option1.setValue(true);

    Command4.onClick = [this] { Command4_Click(); };
    Command5.onClick = [this] { Command5_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    File1.onClick = [this] { File1_Click(); };
    Dir1.onChange = [this] { Dir1_Change(); };
    Drive1.onChange = [this] { Drive1_Change(); };
    Option1.onClick = [this] { Option_Click(); };
    Option2.onClick = [this] { Option_Click(); };
}

// Starts every showing from the first step: default range, linear method, no fixed grid and the
// later buttons off. Rows listed earlier stay visible, but they cannot be saved until Check has
// filled the list again.
void EqualIntervalDialog::open()
{
    setCaption(program_.form7->caption());
    Text1.setText("0.5");
    Text2.setText("");
    Text3.setText("1.0");
    Text4.setText("500.0");
    // A folder that can no longer be listed must not keep the dialog from opening.
    try {
        File1.setPath(Dir1.path());
    } catch (const forms::Error&) {
    }
    File1.refresh();
    Command1.setEnabled(false);
    Command5.setEnabled(false);
    Command3.setEnabled(false);
    Option1.setValue(true);
    fixed_.reset();
    // Also tells a Check that is still waiting for a result that its run no longer counts.
    runStarted_ = false;
    show();
    Text2.setFocus();
}

void EqualIntervalDialog::Option_Click()
{
    // A grid is fixed for one method: another method needs "OK" again.
    if (fixed_ && fixedFor_ != selected()) {
        // Switching back to the first method does not enable the buttons again, so OK is needed
        // then too.
        Command5.setEnabled(false);
        Command3.setEnabled(false);
    }
}

// Stores the new grid only after every check and, for the spline, the request file have succeeded.
// A refused OK leaves the earlier grid in force.
void EqualIntervalDialog::Command4_Click()
{
    const double start = orbek::lenientValue(Text3.text());
    const double end = orbek::lenientValue(Text4.text());
    const double interval = orbek::lenientValue(Text1.text());
    double count = 0;
    const GridCheck check = checkGrid(start, end, interval, count);
    if (check == GridCheck::BadRange) {
        forms::msgBox(" Enter the energy range or energy interval correctly ", forms::MsgIcon::Exclamation);
        return;
    }
    if (check == GridCheck::TooManyPoints) {
        forms::msgBox(" The number of points exceeds 1000 ", forms::MsgIcon::Exclamation);
        return;
    }
    // The cast drops the fraction, so the grid stops short of the end instead of passing it. From
    // 1 to 500 at 0.7 the count is about 713.86, giving 713 points, the last at 499.4 keV.
    Grid grid{static_cast<int>(count), interval};
    if (selected() == Method::Spline) {
        const CoefficientModule& m = program_.module;
        if (m.dataPath.empty()) {
            forms::msgBox("Select material", forms::MsgIcon::Exclamation);
            return;
        }
        // The resampler reads a path of limited length, so a longer one is refused before anything
        // is written.
        if (m.dataPath.size() > static_cast<std::size_t>(MaxSplinePathLength)) {
            forms::msgBox(" This file name cannot be used ", forms::MsgIcon::Exclamation);
            return;
        }
        // The resampler works on the request's own numbers, rounded to one decimal.
        const double step = requestValue(interval);
        grid = Grid{resamplerPointCount(requestValue(end), step), step};
        // Counted again because rounding the step can add points. Up to 120 keV at 0.14 the first
        // check finds 851, but the request carries 0.1, which makes 1191.
        if (grid.points > MaxGridPoints) {
            forms::msgBox(" The number of points exceeds 1000 ", forms::MsgIcon::Exclamation);
            return;
        }
        auto target = orbek::resolveSystemPath("B2F.dat");
        // An empty return means the file was written. Writing it at OK, not at the calculation,
        // makes the request belong to the grid fixed just below.
        if (!target || !orbek::writeFileWhole(*target, splineRequestBytes(m.dataPath, end, interval)).empty()) {
            forms::msgBox(" The file could not be saved ", forms::MsgIcon::Exclamation);
            return;
        }
    }
    // These two keep the values as entered; fixed_ may hold the rounded step and its own point
    // count.
    GridPointCount = count;
    GridInterval = interval;
    fixed_ = grid;
    fixedFor_ = selected();
    // A spline run started for the previous grid no longer counts, so Check returns without
    // reading until the calculation has been started again.
    runStarted_ = false;
    Command5.setEnabled(true);
}

void EqualIntervalDialog::Command5_Click()
{
    // Repeats the rule of Option_Click, so a grid fixed for one method is never used by the other.
    if (!fixed_ || fixedFor_ != selected())
        return;
    if (selected() == Method::Linear) {
        auto table = linearTable(program_.module, *fixed_);
        if (!table) {
            forms::msgBox("This energy is out of range.", forms::MsgIcon::Exclamation);
            return;
        }
        computed_ = std::move(*table);
        // Kept beside the table so that Check can list the two together even if OK has fixed
        // another grid since.
        computedGrid_ = *fixed_;
    } else {
        // No earlier result may be taken for this run's.
        std::error_code ec;
        auto result = orbek::resolveSystemPath("F2B.dat");
        // If the old result cannot be deleted, the run is not started, because Check takes the
        // mere presence of the file as the sign of a result.
        if (result && std::filesystem::exists(*result, ec) && !std::filesystem::remove(*result, ec)) {
            forms::msgBox(" The program could not be started ", forms::MsgIcon::Exclamation);
            return;
        }
        try {
            forms::startProgram("OrbekSub3.exe", forms::WindowStyle::Hidden);
        } catch (const std::exception&) {
            forms::msgBox(" The program could not be started ", forms::MsgIcon::Exclamation);
            return;
        }
        // Set only after the start went through; Check needs it before it looks for the result.
        runStarted_ = true;
    }
    forms::doEvents();
    Command3.setEnabled(true);
}

void EqualIntervalDialog::Command3_Click()
{
    // The wait below handles events, so a second click on Check can arrive while the first is
    // still running; checking_ turns it away.
    if (checking_ || !fixed_ || fixedFor_ != selected())
        return;
    std::vector<Coefficients> table;
    // A copy, because the events handled during the wait can replace or reset fixed_.
    Grid grid = *fixed_;
    if (selected() == Method::Spline) {
        if (!runStarted_)
            return;
        auto path = orbek::resolveSystemPath("F2B.dat");
        // The resampler writes its result whole; wait for it a little.
        std::error_code ec;
        // A steady clock is used so that a change of the system time cannot stretch or cut the
        // wait.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(resultWaitMs);
        checking_ = true;
        // Ends when the file appears, the time is up or there is no path. Handling events keeps
        // the window responding, and the pause of 20 ms keeps the loop from taking a whole
        // processor. Running out of time has no message of its own; the read below is tried
        // anyway.
        while (path && !std::filesystem::exists(*path, ec) && std::chrono::steady_clock::now() < until) {
            forms::doEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        checking_ = false;
        // The events of the wait may have reopened the dialog or fixed another grid.
        if (!fixed_ || fixedFor_ != Method::Spline || !runStarted_)
            return;
        try {
            if (!path)
                throw SplineResultError("no path");
            // Each line is compared with the grid, so a result made for other settings is
            // rejected. Exceptions from the path, the read or the parse all end in cannotRead().
            table = parseSplineResult(orbek::readFileBytes(*path), grid);
        } catch (const std::exception&) {
            cannotRead();
            return;
        }
    } else {
        // A later "OK" does not change the grid of the table already computed.
        table = computed_;
        grid = computedGrid_;
    }
    // The old list is replaced only now, when a complete table is at hand. A failed Check leaves
    // the former list, its grid and its table together.
    List1.clear();
    listedGrid_ = grid;
    GridTable = std::move(table);
    for (int i = 1; i <= listedGrid_.points && i <= static_cast<int>(GridTable.size()); ++i)
        List1.addItem(equalIntervalListRow(listedGrid_.energyKeV(i), GridTable[static_cast<std::size_t>(i - 1)]));
    Command1.setEnabled(true);
}

// Saves the table and grid taken over by the last Check, not the values now in the boxes. Editing
// the interval after listing therefore does not change the file, although the boxes must not be
// empty.
void EqualIntervalDialog::Command1_Click()
{
    if (Text1.text().empty() || Text2.text().empty() || Text3.text().empty() || Text4.text().empty()) {
        forms::msgBox(" Input the file name ", forms::MsgIcon::Exclamation);
        return;
    }
    const std::string name = Text2.text();
    // The ending is passed along because the name is checked in the form it will have on disk.
    if (!xsec::usableFileName(name, ".csv")) {
        forms::msgBox(" This file name cannot be used ", forms::MsgIcon::Exclamation);
        return;
    }
    const std::filesystem::path target = forms::joinPath(File1.path(), name + ".csv");
    // equalIntervalCsvBytes writes the header bytes as given, so the change from UTF-8 to the
    // system's code page has to happen here.
    const std::string header = forms::toLocal8Bit(std::string(EqualIntervalCsvHeader));
    if (!orbek::writeFileWhole(target, equalIntervalCsvBytes(header, listedGrid_, GridTable)).empty()) {
        // The dialog stays open after a failure, so another name or folder can be tried.
        forms::msgBox(" The file could not be saved ", forms::MsgIcon::Exclamation);
        return;
    }
    forms::msgBox(" Data saved in the file ");
    hide();
}

void EqualIntervalDialog::Command2_Click() { hide(); }

void EqualIntervalDialog::File1_Click()
{
    const std::string name = File1.fileName();
    // Drops the four characters of ".csv", as Command1_Click adds them again: "a.csv" becomes "a".
    // A name of four characters or fewer gives an empty box.
    Text2.setText(name.size() > 4 ? name.substr(0, name.size() - 4) : std::string());
}

void EqualIntervalDialog::Dir1_Change()
{
    // The file list follows the folder list. An error from a folder that cannot be listed is
    // dropped so that another can be picked.
    try {
        File1.setPath(Dir1.path());
    } catch (const forms::Error&) {
    }
}

void EqualIntervalDialog::Drive1_Change()
{
    // A drive that cannot be opened, such as one with no disc in it, is ignored in the same way.
    try {
        Dir1.setPath(Drive1.drive());
    } catch (const std::exception&) {
    }
}

} // namespace coef
