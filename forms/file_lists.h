#pragma once
// File, folder and drive list boxes.
#include <functional>
#include <string>
#include <vector>

#include "forms/control.h"

namespace forms {

// Regular visible files of one folder whose names match a pattern, sorted without regard to
// letter case.
class FileListBox : public Control {
public:
    explicit FileListBox(Container& parent);

    // The folder: relative to the working folder ("ele", letter case of the names ignored) or
    // absolute. A missing folder throws Error and changes nothing. A folder that exists but
    // cannot be listed shows as empty and readable() turns false. Setting it refreshes.
    void setPath(const std::string& folder);
    // Absolute path of the folder ("/" separators, no trailing separator except for "/").
    const std::string& path() const { return path_; }
    // "*.mix1": letter case ignored, the extension exact ("*.mut" never lists ".mutc");
    // several patterns separated by ";". Setting it refreshes.
    void setPattern(const std::string& pattern);
    const std::string& pattern() const { return pattern_; }
    // Reads the folder again; the selection is lost.
    void refresh();
    // False when the folder could not be listed at the last refresh.
    bool readable() const { return readable_; }

    // The selected file's name, "" when none.
    std::string fileName() const;
    int listCount() const;
    std::string list(int index) const; // throws Error outside the list
    int listIndex() const;
    // As ListBox::setListIndex: runs onClick every time; -1 clears; outside throws Error.
    void setListIndex(int index);

    std::function<void()> onClick;
    std::function<void()> onDblClick;

private:
    std::string path_;
    std::string pattern_ = "*.*";
    bool readable_ = true;
};

// The current folder, its parents and its sub-folders. The user changes the folder by a
// double click (or Enter) on an entry; code by setPath. onChange runs after each change.
class DirListBox : public Control {
public:
    explicit DirListBox(Container& parent);

    // Absolute path, "/" separators.
    const std::string& path() const { return path_; }
    // Relative (to the working folder) or absolute; a missing folder, one that is not a
    // folder and one that cannot be listed throw Error and change nothing (a drive that is
    // not ready). onChange runs when the path differs from the current one.
    void setPath(const std::string& folder);
    int listCount() const;
    // The absolute path of entry i (parents first, then the current folder, then sub-folders).
    std::string list(int index) const;

    std::function<void()> onChange;

private:
    void fill();
    std::string path_;
    std::vector<std::string> entries_;
};

// The mounted volumes; starts on the volume of the working folder.
class DriveListBox : public Control {
public:
    explicit DriveListBox(Container& parent);

    // Root path of the chosen volume ("/", "/mnt/data").
    const std::string& drive() const { return drive_; }
    // Chooses the volume that holds `path`; runs onChange when it differs. A path on no
    // mounted volume throws Error.
    void setDrive(const std::string& path);
    // Reads the mounted volumes again.
    void refresh();
    int listCount() const;
    std::string list(int index) const; // root path of volume i

    // The user or code chose another volume. Setting a folder list onto a volume that cannot
    // be read throws there; the dialogs ignore that error.
    std::function<void()> onChange;

private:
    std::string drive_;
    std::vector<std::string> roots_;
};

// Joins a folder and a name with one "/" ("/" + "a.bmp" gives "/a.bmp").
std::string joinPath(const std::string& folder, const std::string& name);

} // namespace forms
