/*
 * Satisfies the MaterialEditor interface with calls that do nothing and no windows; it and
 * material_editor.cpp define the same members, so link just one.
 */
#include "material_editor/material_editor.h"

#include "material_editor/editor_host.h"

namespace editor {

struct MaterialEditor::Impl {
    explicit Impl(CrossSectionEditorHost& h) : host(h) {}
    CrossSectionEditorHost& host;
};

MaterialEditor::MaterialEditor(CrossSectionEditorHost& host) : impl_(std::make_unique<Impl>(host)) {}
MaterialEditor::~MaterialEditor() = default;

void MaterialEditor::setElementFolder(std::string_view) {}

void MaterialEditor::showChooser() {}

} // namespace editor
