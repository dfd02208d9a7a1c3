#pragma once
// A drop-down list that allows no typing, with a 32-bit value per entry.
// Selecting a position outside the entries raises Invalid property value (380);
// -1 clears the selection. A selection made by code emits currentIndexChanged
// like the user's, which is the list's Click.
#include <QComboBox>

#include <cstdint>

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    void AddItem(const QString& text, std::int32_t itemData = 0);
    int ListIndex() const { return currentIndex(); }
    void SetListIndex(int index);
    int ListCount() const { return count(); }
    std::int32_t ItemData(int index) const;
    QString List(int index) const { return itemText(index); }
    void Clear() { clear(); }
};
