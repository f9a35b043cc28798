#pragma once
// The list widget behind list and file list boxes: user clicks reported, code changes silent.
#include <functional>

#include <QListWidget>

namespace forms::detail {

class ListWidget : public QListWidget {
public:
    explicit ListWidget(QWidget* parent);

    std::function<void()> userClick;
    std::function<void()> userDoubleClick;

    // Throws forms::Error when index is outside 0..count()-1.
    void checkIndex(int index) const;
    // A selection from code: -1 selects nothing and runs nothing; a row of the list is
    // selected and `click` runs, every time; another index throws forms::Error.
    void selectFromCode(int index, const std::function<void()>& click);
    // Selects a row (-1: none) without reporting a click.
    void selectRow(int row);
    int selectedRow() const;
    int topRow() const;
    void setTopRow(int row);
    // Runs a change of the items without reporting clicks.
    template <class F>
    void silently(F&& f)
    {
        const bool was = quiet_;
        quiet_ = true;
        f();
        quiet_ = was;
    }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool quiet_ = false;
};

} // namespace forms::detail
