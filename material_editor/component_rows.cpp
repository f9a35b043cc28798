/*
 * Turns clicks on component rows into stored material data. A click on a row's number copies the
 * file selected in the list to the element box and to ComponentInput, then asks for the amount; a
 * click on the amount box asks for the amount alone. Row r uses index r in the stored arrays.
 */
#include "material_editor/component_rows.h"

#include "common/lenient_number.h"
#include "forms/controls.h"
#include "forms/file_lists.h"
#include "forms/services.h"

#include <stdexcept>

namespace editor {

namespace {
const forms::Color LightCyan = forms::Color::rgb(192, 255, 255);
const forms::Color LightYellow = forms::Color::rgb(255, 255, 192);
} // namespace

RowEntryTexts compoundRowTexts()
{
    return {" Select a element ", " Input the number of element "};
}

RowEntryTexts mixtureRowTexts()
{
    return {" Select a element ", " Enter the weight "};
}

ComponentRowEntry::ComponentRowEntry(forms::FileListBox& elementList, ComponentInput& input,
                                     RowEntryTexts texts, AmountRule rule, bool elementBoxPicks)
    : list_(elementList), input_(input), texts_(std::move(texts)), rule_(rule),
      elementBoxPicks_(elementBoxPicks)
{
}

void ComponentRowEntry::addRow(int r, ComponentRowControls c)
{
    // With two rows present only r = 3 is accepted; row(r) relies on this order to find row r at
    // index r - 1.
    if (r != rowCount() + 1 || r > MaxComponentRows || !c.number || !c.element || !c.amount)
        throw std::logic_error("component rows are added in order, 1 to 15");
    rows_.push_back(c);
    c.number->setCaption(std::to_string(r));
    c.number->setBackColor(LightCyan);
    c.element->setBackColor(LightYellow);
    // Only the handlers store values, so typing into a box is not offered.
    c.element->setLocked(true);
    c.amount->setLocked(true);
    // The handlers keep this pointer, so the entry must stay at the same address while the
    // controls can be clicked.
    c.number->onClick = [this, r] { rowPick(r); };
    if (elementBoxPicks_)
        c.element->onClick = [this, r] { rowPick(r); };
    c.amount->onClick = [this, r] { amountEntry(r); };
    c.number->setVisible(false);
    c.element->setVisible(false);
    c.amount->setVisible(false);
}

void ComponentRowEntry::rowPick(int r)
{
    const ComponentRowControls& c = row(r);
    const std::string picked = list_.fileName();
    if (picked.empty()) {
        forms::msgBox(texts_.noElementMessage, forms::MsgIcon::Exclamation);
        return;
    }
    c.element->setText(picked);
    // Stored before the input box opens: the element stays whatever the amount entry does.
    input_.files[static_cast<std::size_t>(r)] = c.element->text();
    amountEntry(r);
}

void ComponentRowEntry::amountEntry(int r)
{
    const ComponentRowControls& c = row(r);
    const std::string answer = forms::inputBox(texts_.amountPrompt, std::nullopt, c.amount->text());
    c.amount->setText(answer);
    const orbek::LenientNumber n = orbek::parseLenient(c.amount->text());
    // Written as !(value > 0) so that a NaN is refused along with 0 and negatives. A refusal
    // returns before the store, although the box already shows the new answer.
    if (n.outOfRange || (rule_ == AmountRule::PositiveCount && !(n.value > 0.0))) {
        forms::msgBox(texts_.refusedAmountMessage, forms::MsgIcon::Exclamation);
        return;
    }
    input_.amounts[static_cast<std::size_t>(r)] = n.value;
}

void ComponentRowEntry::showRows(double count)
{
    for (int r = 1; r <= rowCount(); ++r) {
        // With count 3.7, row 3 is shown and row 4 is not; 0 hides them all.
        const bool shown = r <= count;
        const ComponentRowControls& c = row(r);
        c.number->setVisible(shown);
        c.element->setVisible(shown);
        c.amount->setVisible(shown);
    }
}

void ComponentRowEntry::hideAll()
{
    showRows(0);
}

} // namespace editor
