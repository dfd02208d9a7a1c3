#pragma once
// The To Hit calculator: an attacker's chance to hit a defender.
#include "core/Form.h"

#include <array>

class QLineEdit;
class QPushButton;

class frmToHit : public Form {
    Q_OBJECT
public:
    frmToHit();

    void Form_Load() override;

private:
    void cmdCompute_Click();

    // Label1(5) is the result field; the others are captions.
    std::array<QWidget*, 7> Label1{};
    std::array<QLineEdit*, 4> Text1{};
    QPushButton* cmdCompute = nullptr;
};
