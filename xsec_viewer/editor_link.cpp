/*
 * Puts a material editor behind the EditorLink interface, so that users of the link need no editor
 * header; both calls are passed straight on.
 */
#include "xsec_viewer/editor_link.h"

#include "material_editor/material_editor.h"

namespace xsec {

namespace {

class MaterialEditorLink : public EditorLink {
public:
    explicit MaterialEditorLink(editor::CrossSectionEditorHost& host) : editor_(host) {}
    void setElementFolder(std::string_view folder) override { editor_.setElementFolder(folder); }
    void showChooser() override { editor_.showChooser(); }

private:
    // Held by value, so the editor lives exactly as long as the link.
    editor::MaterialEditor editor_;
};

} // namespace

std::unique_ptr<EditorLink> makeEditorLink(editor::CrossSectionEditorHost& host)
{
    return std::make_unique<MaterialEditorLink>(host);
}

} // namespace xsec
