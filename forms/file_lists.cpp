/*
 * Fills three list controls from the file system: the matching files of one folder, a folder with
 * its parents and sub-folders, and the mounted volumes. A folder handed to setPath goes through
 * existingFolder, which yields a normalized absolute path or throws before the control has
 * changed. The folder and volume lists keep a vector of paths in the order of the rows on screen,
 * so a row number indexes it directly; the file list reads its names back from the widget. The
 * three hold no reference to each other: a window links them through their callbacks.
 */
#include "forms/file_lists.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QStorageInfo>

#include "common/system_path.h"
#include "forms/detail/dispatch.h"
#include "forms/detail/list_widget.h"
#include "forms/errors.h"
#include "forms/form.h"

namespace fs = std::filesystem;

namespace forms {

namespace {

// The cast matters: std::tolower is undefined for negative values other than EOF, which bytes
// above 127 give where char is signed. Folding goes byte by byte and knows nothing of multibyte
// characters.
std::string lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Names equal but for letter case fall back to the plain comparison, so their order is fixed: "B"
// comes before "b".
bool lessIgnoringCase(const std::string& a, const std::string& b)
{
    const std::string la = lower(a), lb = lower(b);
    return la != lb ? la < lb : a < b;
}

// Glob match of a whole name, letter case ignored: "*" any run, "?" one character.
bool globMatch(std::string_view pat, std::string_view name)
{
    // starP is the latest star met in the pattern; starN is where in the name the text after that
    // star is being tried.
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    auto eq = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        // A star in the pattern is kept out of the literal comparison; otherwise a "*" in a file
        // name would use it up as a plain character.
        if (p < pat.size() && (pat[p] == '?' || (pat[p] != '*' && eq(pat[p], name[n])))) {
            ++p;
            ++n;
        } else if (p < pat.size() && pat[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // Mismatch after a star: the star takes one character more and the rest is tried
            // again. With "*.c" and "a.b.c" the try at the first dot fails on "b", and the one at
            // the second dot succeeds.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up. Stars left over match nothing at all, but any other leftover means the
    // name is too short, as "a?" is for "a".
    while (p < pat.size() && pat[p] == '*')
        ++p;
    return p == pat.size();
}

// Tries the parts between semicolons in turn until one matches; "*.a; *.b" gives "*.a" and "*.b".
// An empty part matches nothing, so an empty pattern lists no files.
bool matchesPattern(const std::string& patterns, const std::string& name)
{
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string::npos)
            end = patterns.size();
        std::string one = patterns.substr(start, end - start);
        one.erase(0, one.find_first_not_of(' '));
        one.erase(one.find_last_not_of(' ') + 1);
        // "*.*" is tested apart because globMatch would insist on a dot and leave out a name such
        // as "README".
        if (one == "*.*" || one == "*" || (!one.empty() && globMatch(one, name)))
            return true;
        start = end + 1;
    }
    return false;
}

// Gives a folder one spelling, so that paths can be compared as strings: "/a/../b/" becomes "/b".
// The size test keeps the root "/" from being stripped to nothing.
std::string normalFolder(const fs::path& p)
{
    std::string s = p.lexically_normal().generic_string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

// A folder given relative to the working folder (system separators, case ignored) or absolute;
// throws Error when it is no existing folder.
std::string existingFolder(const std::string& folder)
{
    fs::path p;
    if (folder.empty() || folder == ".") {
        p = fs::current_path();
    } else if (fs::path(folder).is_absolute()) {
        p = fs::path(folder);
    } else {
        auto resolved = orbek::resolveSystemPath(folder);
        if (!resolved)
            throw Error("the folder \"" + folder + "\" cannot be used");
        p = fs::absolute(*resolved);
    }
    // With the error code a failed query, such as a denied access, counts as "no folder" and ends
    // in Error rather than in a filesystem_error.
    std::error_code ec;
    if (!fs::is_directory(p, ec))
        throw Error("the folder \"" + folder + "\" does not exist");
    return normalFolder(p);
}

// The cast is unchecked. It holds for the file and folder lists, whose constructors create a
// ListWidget, but not for DriveListBox, whose widget is a QComboBox.
detail::ListWidget* listOf(QWidget* w) { return static_cast<detail::ListWidget*>(w); }

} // namespace

std::string joinPath(const std::string& folder, const std::string& name)
{
    // Without this case an empty folder would turn "a" into "/a", a name in the root.
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// ---- FileListBox

FileListBox::FileListBox(Container& parent)
    : Control(parent, new detail::ListWidget(parent.hostWidget()))
{
    back_ = Color::rgb(255, 255, 255);
    auto* w = listOf(widget());
    w->userClick = [this] { detail::userEvent(onClick); };
    w->userDoubleClick = [this] { detail::userEvent(onDblClick); };
    // Has to be set before refresh, which reads the folder named by path_.
    path_ = normalFolder(fs::current_path());
    applyLook();
    refresh();
}

void FileListBox::setPath(const std::string& folder)
{
    // If existingFolder throws, the assignment does not happen and the old path and rows stay.
    path_ = existingFolder(folder);
    refresh();
}

void FileListBox::setPattern(const std::string& pattern)
{
    pattern_ = pattern;
    refresh();
}

// Gathers and sorts the names first, then replaces the rows. If the listing breaks off part way,
// the names found so far are still shown and readable_ is false.
void FileListBox::refresh()
{
    std::vector<std::string> names;
    readable_ = true;
    std::error_code ec;
    fs::directory_iterator it(path_, ec), end;
    if (ec) {
        readable_ = false;
    } else {
        for (; it != end; it.increment(ec)) {
            if (ec) {
                readable_ = false;
                break;
            }
            // A separate code for the single entry: one that cannot be queried is skipped, while
            // ec keeps telling whether the walk itself failed.
            std::error_code fec;
            if (!it->is_regular_file(fec) || fec)
                continue;
            const std::string name = it->path().filename().string();
            if (name.empty() || name[0] == '.')
                continue;
            if (matchesPattern(pattern_, name))
                names.push_back(name);
        }
        // A failed increment leaves the iterator equal to end, which stops the loop, so the error
        // has to be looked at after it as well.
        if (ec)
            readable_ = false;
    }
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    auto* w = listOf(widget());
    w->silently([&] {
        w->clear();
        for (const auto& n : names)
            w->addItem(QString::fromStdString(n));
    });
}

std::string FileListBox::fileName() const
{
    // The name comes without its folder; joinPath with path() gives the full path.
    const int i = listIndex();
    return i < 0 ? std::string() : list(i);
}

int FileListBox::listCount() const { return listOf(widget())->count(); }

std::string FileListBox::list(int index) const
{
    listOf(widget())->checkIndex(index);
    return listOf(widget())->item(index)->text().toStdString();
}

int FileListBox::listIndex() const { return listOf(widget())->selectedRow(); }

void FileListBox::setListIndex(int index) { listOf(widget())->selectFromCode(index, onClick); }

// ---- DirListBox

class DirListWidget : public detail::ListWidget {
public:
    using detail::ListWidget::ListWidget;
    std::function<void()> activate;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Return is the main key and Enter the one on the number pad. With activate set, neither
        // reaches the list's own key handling.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && activate) {
            activate();
            return;
        }
        QListWidget::keyPressEvent(e);
    }
};

DirListBox::DirListBox(Container& parent) : Control(parent, new DirListWidget(parent.hostWidget()))
{
    back_ = Color::rgb(255, 255, 255);
    auto* w = static_cast<DirListWidget*>(widget());
    // Shared by double click and Enter. The row is checked against entries_ because there may be
    // no current row, which Qt reports as -1.
    auto choose = [this] {
        const int row = listOf(widget())->currentRow();
        if (row < 0 || row >= int(entries_.size()))
            return;
        // A copy, since fill clears entries_ while the folder is being changed.
        const std::string target = entries_[std::size_t(row)];
        detail::runUserHandler(this, [&] {
            try {
                setPath(target);
            } catch (const Error&) {
                // A folder that went away: the list stays where it was.
                fill();
            }
        });
    };
    w->userDoubleClick = choose;
    w->activate = choose;
    path_ = normalFolder(fs::current_path());
    applyLook();
    fill();
}

// Both checks come before the first change: the folder must exist, and opening an iterator on it
// must succeed. fill runs even for the current path and so reads the folder again, but onChange is
// then left out.
void DirListBox::setPath(const std::string& folder)
{
    const std::string target = existingFolder(folder);
    std::error_code ec;
    fs::directory_iterator probe(target, ec);
    if (ec)
        throw Error("the folder \"" + folder + "\" cannot be read");
    const bool changedPath = target != path_;
    path_ = target;
    fill();
    if (changedPath && onChange)
        onChange();
}

// Rebuilds rows and entries_ together, two blanks of indent per level. For "/a/b" the rows are
// "/", "a" and "b" at depths 0, 1 and 2, then the sub-folders of b at depth 3. If the folder
// cannot be read, the parents and the folder itself are still listed.
void DirListBox::fill()
{
    entries_.clear();
    std::vector<std::string> parents;
    // Climbs from the folder to the root, so the list is built backwards and reversed below. The
    // extra conditions end the loop for a path without a root, whose parent finally becomes empty.
    for (fs::path p(path_); ; p = p.parent_path()) {
        parents.push_back(normalFolder(p));
        if (p == p.root_path() || p.parent_path() == p || p.empty())
            break;
    }
    std::reverse(parents.begin(), parents.end());
    std::vector<std::string> subs;
    std::error_code ec;
    fs::directory_iterator it(path_, ec), end;
    if (!ec) {
        for (; it != end; it.increment(ec)) {
            if (ec)
                break;
            std::error_code dec;
            const std::string name = it->path().filename().string();
            if (name.empty() || name[0] == '.' || !it->is_directory(dec) || dec)
                continue;
            subs.push_back(name);
        }
    }
    std::sort(subs.begin(), subs.end(), lessIgnoringCase);

    auto* w = listOf(widget());
    // The parents end with the folder itself, so the last of them is the row to select.
    const int currentRow = int(parents.size()) - 1;
    w->silently([&] {
        w->clear();
        int depth = 0;
        for (const auto& p : parents) {
            // The root is shown whole because filename() of "/" is empty.
            const std::string shown = depth == 0 ? p : fs::path(p).filename().string();
            w->addItem(QString(depth * 2, QLatin1Char(' ')) + QString::fromStdString(shown));
            entries_.push_back(p);
            ++depth;
        }
        for (const auto& s : subs) {
            w->addItem(QString(depth * 2, QLatin1Char(' ')) + QString::fromStdString(s));
            // Each addItem needs its push_back in the same order; otherwise a double click would
            // open a different folder from the one shown.
            entries_.push_back(joinPath(path_, s));
        }
    });
    w->selectRow(currentRow);
}

int DirListBox::listCount() const { return int(entries_.size()); }

std::string DirListBox::list(int index) const
{
    if (index < 0 || index >= int(entries_.size()))
        throw Error("folder list index " + std::to_string(index) + " outside the list");
    return entries_[std::size_t(index)];
}

// ---- DriveListBox

namespace {
// Root of the volume that holds the path, or an empty string when Qt finds no valid one.
std::string volumeRoot(const std::string& path)
{
    QStorageInfo info(QString::fromStdString(path));
    if (!info.isValid())
        return {};
    return normalFolder(fs::path(info.rootPath().toStdString()));
}
} // namespace

DriveListBox::DriveListBox(Container& parent) : Control(parent, new QComboBox(parent.hostWidget()))
{
    back_ = Color::rgb(255, 255, 255);
    auto* box = static_cast<QComboBox*>(widget());
    box->setEditable(false);
    // Qt emits activated for the user's choices only, also when the same row is chosen again; the
    // comparison with drive_ drops that case. Changes by code report through setDrive.
    QObject::connect(box, &QComboBox::activated, box, [this](int index) {
        if (index < 0 || index >= int(roots_.size()) || roots_[std::size_t(index)] == drive_)
            return;
        drive_ = roots_[std::size_t(index)];
        detail::userEvent(onChange);
    });
    drive_ = volumeRoot(fs::current_path().string());
    applyLook();
    refresh();
}

// Rebuilds roots_ and the rows from the ready volumes, then selects the row of drive_ again.
// drive_ itself does not change, so onChange is not run.
void DriveListBox::refresh()
{
    roots_.clear();
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady())
            continue;
        const std::string root = normalFolder(fs::path(v.rootPath().toStdString()));
        // Several mounts can share one root path; it is listed once.
        if (std::find(roots_.begin(), roots_.end(), root) == roots_.end())
            roots_.push_back(root);
    }
    // The chosen volume stays in the list even when it is no longer reported as ready, so the
    // selection keeps a row.
    if (!drive_.empty() && std::find(roots_.begin(), roots_.end(), drive_) == roots_.end())
        roots_.push_back(drive_);
    std::sort(roots_.begin(), roots_.end());
    auto* box = static_cast<QComboBox*>(widget());
    const QSignalBlocker block(box);
    box->clear();
    for (const auto& r : roots_)
        box->addItem(QString::fromStdString(r));
    const auto at = std::find(roots_.begin(), roots_.end(), drive_);
    // An index of -1 leaves the box without a selection, which happens when drive_ is empty.
    box->setCurrentIndex(at == roots_.end() ? -1 : int(at - roots_.begin()));
}

void DriveListBox::setDrive(const std::string& path)
{
    const std::string root = volumeRoot(path);
    if (root.empty())
        throw Error("no volume holds \"" + path + "\"");
    if (root == drive_)
        return;
    // Set before refresh, which adds this root if needed and selects its row.
    drive_ = root;
    refresh();
    if (onChange)
        onChange();
}

int DriveListBox::listCount() const { return int(roots_.size()); }

std::string DriveListBox::list(int index) const
{
    if (index < 0 || index >= int(roots_.size()))
        throw Error("drive list index " + std::to_string(index) + " outside the list");
    return roots_[std::size_t(index)];
}

} // namespace forms
