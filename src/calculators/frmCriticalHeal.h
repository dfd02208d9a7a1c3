#pragma once
// The Critical Heal calculator: the chance of a critical heal of life from
// vitality and of mana from energy. Filled from the current character when it
// opens.
#include "core/Form.h"

#include <array>

class QLineEdit;
class QPushButton;

class frmCriticalHeal : public Form {
    Q_OBJECT
public:
    frmCriticalHeal();

    void Form_Load() override;

private:
    void cmdCompute_Click();

    // Captions are labels; Label1(3) and Label1(6) are the result fields.
    std::array<QWidget*, 8> Label1{};
    std::array<QLineEdit*, 2> Text1{};
    QPushButton* cmdCompute = nullptr;
};
