/*
 * Forwards the public calls to the windows and input state held in Impl.
 */
#include "material_editor/material_editor.h"

#include "material_editor/editor_windows.h"

namespace editor {

MaterialEditor::MaterialEditor(CrossSectionEditorHost& host) : impl_(std::make_unique<Impl>(host)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
MaterialEditor::~MaterialEditor() = default;

void MaterialEditor::setElementFolder(std::string_view folder)
{
    impl_->compound->File1.setPath(std::string(folder));
    impl_->mixture->File1.setPath(std::string(folder));
}

void MaterialEditor::showChooser()
{
    impl_->chooser->show();
}

} // namespace editor
