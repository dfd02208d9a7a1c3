#pragma once
// The Magic Find calculator: the effective magic find for magic, rare, set and
// unique items. Starts from its own initial texts, not from the character.
#include "core/Form.h"

#include <array>

class QLineEdit;
class QPushButton;

class frmMagicFind : public Form {
    Q_OBJECT
public:
    frmMagicFind();

    void Form_Load() override;

private:
    void cmdCompute_Click();

    // Captions are labels; Label1(3), (6), (9) and (12) are the result fields.
    std::array<QWidget*, 14> Label1{};
    QLineEdit* Text1 = nullptr;
    QPushButton* cmdCompute = nullptr;
};
