#pragma once
// The numbered component rows of a new-material editor and their entry: pick an element in the
// window's element list, click a row's number, give the amount in an input box. Shared by the
// cross-section viewer's two editors and the coefficient viewer's editor, each with its texts.
#include <array>
#include <string>
#include <vector>

namespace forms {
class FileListBox;
class Label;
class TextBox;
} // namespace forms

namespace editor {

inline constexpr int MaxComponentRows = 15;

// The stored values of the rows, index 0 unused. Only the row entry writes them and only the
// saves read them: nothing reads the boxes to build a material.
struct ComponentInput {
    std::array<std::string, MaxComponentRows + 1> files{}; // element file names, no folder
    std::array<double, MaxComponentRows + 1> amounts{};    // atom counts or weight %

    void clear()
    {
        files.fill("");
        amounts.fill(0.0);
    }
};

// Counts must be above 0 (a refused count keeps the stored one); weights are stored as read.
enum class AmountRule { PositiveCount, AnyWeight };

struct RowEntryTexts {
    std::string noElementMessage;                        // the list has no selection
    std::string amountPrompt;                            // the input box's prompt
    std::string refusedAmountMessage = " Incorrect input value ";
};

// The texts of the cross-section viewer's editors.
RowEntryTexts compoundRowTexts();
RowEntryTexts mixtureRowTexts();

struct ComponentRowControls {
    forms::Label* number = nullptr;    // caption "1" .. "15"
    forms::TextBox* element = nullptr; // the picked file's name
    forms::TextBox* amount = nullptr;  // the amount as last entered
};

class ComponentRowEntry {
public:
    // `elementBoxPicks`: a click on the element box picks as the number does (compound);
    // otherwise it does nothing.
    ComponentRowEntry(forms::FileListBox& elementList, ComponentInput& input, RowEntryTexts texts,
                      AmountRule rule, bool elementBoxPicks);

    // Row r (1-based): colours, read-only boxes, hidden; wires the three clicks.
    void addRow(int r, ComponentRowControls controls);
    int rowCount() const { return static_cast<int>(rows_.size()); }
    const ComponentRowControls& row(int r) const { return rows_.at(static_cast<std::size_t>(r - 1)); }

    // The handlers: number label (and compound element box) and amount box of row r.
    void rowPick(int r);
    void amountEntry(int r);

    // Shows rows 1..whole part of `count` and hides the others.
    void showRows(double count);
    void hideAll();

private:
    forms::FileListBox& list_;
    ComponentInput& input_;
    RowEntryTexts texts_;
    AmountRule rule_;
    bool elementBoxPicks_;
    std::vector<ComponentRowControls> rows_;
};

} // namespace editor
