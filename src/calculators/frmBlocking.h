#pragma once
// The Blocking calculator: the character's chance to block with a shield.
#include "core/Form.h"

#include <array>

class QLineEdit;
class QPushButton;

class frmBlocking : public Form {
    Q_OBJECT
public:
    frmBlocking();

    void Form_Load() override;

private:
    void cmdCompute_Click();

    // Label1(4) is the result field; the others are captions.
    std::array<QWidget*, 7> Label1{};
    std::array<QLineEdit*, 3> Text1{};
    QPushButton* cmdCompute = nullptr;
};
