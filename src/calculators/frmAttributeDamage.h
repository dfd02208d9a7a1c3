#pragma once
// The Attribute Damage calculator: a weapon's damage raised by the strength and
// dexterity bonus of the attack type.
#include "core/Form.h"

#include <array>

class ComboBox;
class QLineEdit;
class QPushButton;

class frmAttributeDamage : public Form {
    Q_OBJECT
public:
    frmAttributeDamage();

    void Form_Load() override;

private:
    void cmdCompute_Click();

    // Label1(5) and Label1(7) are the result fields; the others are captions.
    std::array<QWidget*, 9> Label1{};
    std::array<QLineEdit*, 4> Text1{};
    ComboBox* Combo1 = nullptr;
    QPushButton* cmdCompute = nullptr;
};
