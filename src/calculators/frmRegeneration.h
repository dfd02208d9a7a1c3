#pragma once
// The Regeneration calculator: life, mana and stamina regained per second and
// the time an empty orb takes to fill, in three independent groups, each with
// its own Compute button. Filled from the current character when it opens.
#include "core/Form.h"

#include <array>

class ComboBox;
class QCheckBox;
class QLineEdit;
class QPushButton;

class frmRegeneration : public Form {
    Q_OBJECT
public:
    frmRegeneration();

    void Form_Load() override;

private:
    void cmdCompute_Click(int index);

    // Captions are labels; Label1(3), (5), (10), (12), (18), (20) and (22) are result fields.
    std::array<QWidget*, 23> Label1{};
    std::array<QLineEdit*, 6> Text1{};
    std::array<QPushButton*, 3> cmdCompute{};
    ComboBox* Combo1 = nullptr;
    QCheckBox* Check1 = nullptr;
};
