#pragma once
// The Casting Speed calculator: frames per cast for a class and a faster cast
// bonus. Filled from the current character when it opens.
#include "core/Form.h"

#include <array>

class ComboBox;
class QLineEdit;
class QPushButton;

class frmCastingSpeed : public Form {
    Q_OBJECT
public:
    frmCastingSpeed();

    void Form_Load() override;

private:
    void cmdCompute_Click();

    // Captions are labels; Label1(4) is the result field.
    std::array<QWidget*, 6> Label1{};
    ComboBox* Combo1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* cmdCompute = nullptr;
};
