/*
 * Stores each entry's number as item data and checks positions before they reach QComboBox.
 */
#include "platform/ComboBox.h"

#include "platform/VbError.h"

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void ComboBox::AddItem(const QString& text, std::int32_t itemData) { addItem(text, QVariant(itemData)); }

void ComboBox::SetListIndex(int index)
{
    // -1 passes because it clears the selection.
    if (index < -1 || index >= count())
        throw VbError::InvalidPropertyValue();
    setCurrentIndex(index);
}

std::int32_t ComboBox::ItemData(int index) const
{
    // Here -1 is refused, so asking with nothing selected raises the error.
    if (index < 0 || index >= count())
        throw VbError::InvalidPropertyValue();
    return itemData(index).toInt();
}
