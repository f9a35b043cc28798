#pragma once
// What the material editor needs of the cross-section viewer that hosts it.
#include "xsec_viewer/cross_section_module.h"

namespace editor {

class CrossSectionEditorHost {
public:
    virtual ~CrossSectionEditorHost() = default;
    // The module data; the editor's save builds its energy grid in Energy.
    virtual xsec::CrossSectionModule& module() = 0;
    // Shows the viewer's main window (after a save or a cancel).
    virtual void showMainWindow() = 0;
    // Refreshes the main window's material list (after a save).
    virtual void refreshMaterialList() = 0;
};

} // namespace editor
