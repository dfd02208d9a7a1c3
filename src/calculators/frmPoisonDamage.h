#pragma once
// The Poison Damage calculator: the dagger skill's poison plus up to nine
// sources typed into a grid, combined into damage per second, an average
// duration and the total, each reduced by the opponent's resistance.
#include "core/Form.h"

#include <array>
#include <cstdint>

class FlexGrid;
class QGroupBox;
class QLineEdit;
class QPushButton;

class frmPoisonDamage : public Form {
    Q_OBJECT
public:
    frmPoisonDamage();

    void Form_Load() override;

private:
    void buildControls();

    void flxPoisonDamage_Click();
    void cmdCompute_Click();

    void DoPoisonDamage();
    void ResetGrid();
    // Writes the editor's text into the cell it was opened on.
    void CommitEdit();

    // Controls, named as the window's designer named them. Label1(3), (4),
    // (5), (8) and (9) are result fields; the others are captions.
    std::array<QWidget*, 16> Label1{};
    std::array<QLineEdit*, 4> Text1{};
    FlexGrid* flxPoisonDamage = nullptr;
    QGroupBox* fraStats = nullptr;
    QPushButton* cmdCompute = nullptr;

    // The cell the in-place editor Text1(3) was last opened on.
    std::int16_t m_editRow = 0;
    std::int16_t m_editCol = 0;
};
