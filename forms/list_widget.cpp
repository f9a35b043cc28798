/*
 * Tells the user's clicks from selection changes made by code: userClick and userDoubleClick run
 * only while quiet_ is off. selectRow changes the selection inside silently, and selectFromCode
 * runs the click it was given once the row is set. Keyboard moves raise no itemClicked signal, so
 * keyPressEvent compares the selected row before and after the key.
 */
#include "forms/detail/list_widget.h"

#include <string>

#include <QKeyEvent>
#include <QScrollBar>

#include "forms/errors.h"

namespace forms::detail {

ListWidget::ListWidget(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem*) {
        if (!quiet_ && userClick)
            userClick();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
        if (!quiet_ && userDoubleClick)
            userDoubleClick();
    });
}

void ListWidget::checkIndex(int index) const
{
    if (index < 0 || index >= count())
        throw forms::Error("list index " + std::to_string(index) + " outside the list of " +
                           std::to_string(count()) + " items");
}

void ListWidget::selectRow(int row)
{
    silently([&] {
        if (row < 0) {
            clearSelection();
            setCurrentRow(-1);
        } else {
            setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            scrollToItem(item(row));
        }
    });
}

void ListWidget::selectFromCode(int index, const std::function<void()>& click)
{
    // -1 deselects without a click; any other index is checked before the selection changes, and
    // choosing the row already selected still runs click.
    if (index == -1) {
        selectRow(-1);
        return;
    }
    checkIndex(index);
    selectRow(index);
    if (click)
        click();
}

int ListWidget::selectedRow() const
{
    const auto items = selectedItems();
    return items.isEmpty() ? -1 : row(items.front());
}

int ListWidget::topRow() const
{
    // Probes two pixels inside the corner; with no item there, as in an empty list, the answer is
    // 0.
    QListWidgetItem* it = itemAt(2, 2);
    return it ? row(it) : 0;
}

void ListWidget::setTopRow(int row)
{
    checkIndex(row);
    scrollToItem(item(row), QAbstractItemView::PositionAtTop);
}

void ListWidget::keyPressEvent(QKeyEvent* e)
{
    // A key that leaves the row unchanged, such as Up on the first row, runs no callback.
    const int before = selectedRow();
    QListWidget::keyPressEvent(e);
    // Moving the selection with the keys is a click too.
    if (selectedRow() != before && selectedRow() >= 0 && !quiet_ && userClick)
        userClick();
}

} // namespace forms::detail
