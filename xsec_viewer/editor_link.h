#pragma once
// The one place where the viewer meets its material editor: start-up points the editors'
// element lists at a folder, "Create New Data" shows the chooser.
#include <memory>
#include <string_view>

namespace editor {
class CrossSectionEditorHost;
}

namespace xsec {

class EditorLink {
public:
    virtual ~EditorLink() = default;
    // The first call creates both editor windows, hidden; a missing folder throws.
    virtual void setElementFolder(std::string_view folder) = 0;
    virtual void showChooser() = 0;
};

std::unique_ptr<EditorLink> makeEditorLink(editor::CrossSectionEditorHost& host);

} // namespace xsec
