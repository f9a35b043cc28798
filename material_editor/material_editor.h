#pragma once
// The material editor of the cross-section viewer: the chooser and the two editor windows.
#include <memory>
#include <string_view>

namespace editor {

class CrossSectionEditorHost;

class MaterialEditor {
public:
    // The host outlives the editor; nothing is created until first use.
    explicit MaterialEditor(CrossSectionEditorHost& host);
    ~MaterialEditor();
    MaterialEditor(const MaterialEditor&) = delete;
    MaterialEditor& operator=(const MaterialEditor&) = delete;

    // Points both editors' element lists at a folder ("ele"); the first call creates and
    // loads both editor windows, hidden. A missing folder throws forms::Error.
    void setElementFolder(std::string_view folder);

    // "Create New Data": shows the chooser (created on first use).
    void showChooser();

    struct Impl;
    // The windows and the input state, for tests.
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace editor
