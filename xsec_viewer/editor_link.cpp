// Until the material editor's windows are wired, hidden stand-ins take their place: the two
// editors' element lists and a chooser whose only button goes back to the main window.
#include "xsec_viewer/editor_link.h"

#include "forms/form.h"
#include "material_editor/editor_host.h"

namespace xsec {

namespace {

class ElementListShell : public forms::Form {
public:
    explicit ElementListShell(const std::string& name) : forms::Form(name)
    {
        File1.setPattern("*.ele");
    }
    forms::FileListBox File1{*this};
};

class ChooserShell : public forms::Form {
public:
    explicit ChooserShell(editor::CrossSectionEditorHost& host) : forms::Form("Form5")
    {
        setCaption("Create New Data");
        Command3.setCaption("Cancel");
        Command3.setPlace(1200, 600, 1815, 495);
        Command3.onClick = [this, &host] {
            hide();
            host.showMainWindow();
        };
    }
    forms::CommandButton Command3{*this};
};

class ShellEditorLink : public EditorLink {
public:
    explicit ShellEditorLink(editor::CrossSectionEditorHost& host) : host_(host) {}

    void setElementFolder(std::string_view folder) override
    {
        compound_->File1.setPath(std::string(folder));
        mixture_->File1.setPath(std::string(folder));
    }
    void showChooser() override { chooser_->show(); }

private:
    editor::CrossSectionEditorHost& host_;
    forms::FormHandle<ElementListShell> compound_{[] { return std::make_unique<ElementListShell>("Form4"); }};
    forms::FormHandle<ElementListShell> mixture_{[] { return std::make_unique<ElementListShell>("Form6"); }};
    forms::FormHandle<ChooserShell> chooser_{[this] { return std::make_unique<ChooserShell>(host_); }};
};

} // namespace

std::unique_ptr<EditorLink> makeEditorLink(editor::CrossSectionEditorHost& host)
{
    return std::make_unique<ShellEditorLink>(host);
}

} // namespace xsec
