#pragma once
// The Kick Damage calculator: the smallest and largest damage of a kick.
#include "core/Form.h"

#include <array>

class QLineEdit;
class QPushButton;

class frmKickDamage : public Form {
    Q_OBJECT
public:
    frmKickDamage();

    void Form_Load() override;

private:
    void cmdCompute_Click();

    // Label1(5) and Label1(7) are the result fields; the others are captions.
    std::array<QWidget*, 8> Label1{};
    std::array<QLineEdit*, 3> Text1{};
    QPushButton* cmdCompute = nullptr;
};
