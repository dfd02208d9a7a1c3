#pragma once
// The Weapon Speed calculator: frames per attack for a class, a weapon, an
// attack type and the attack-speed bonuses, and a page of the item bonuses at
// which the frame count drops.
#include "core/Form.h"

#include <QString>

#include <array>

class ComboBox;
class QLineEdit;
class QPushButton;

class frmWeaponSpeed : public Form {
    Q_OBJECT
public:
    frmWeaponSpeed();

    void Form_Load() override;

private:
    void buildControls();

    void Combo1_Click(int index);
    void Command1_Click(int index);

    void DoWeaponSpeed();
    void DoCutoffPoints();

    // The statements for the selected class and weapon.
    QString LookupSQL() const;
    QString WereformSQL(const QString& form) const;
    // The base frames of the selected attack type: its code, or half frames
    // above 200; 0 means the class's frames for the weapon.
    float BaseFramesFromCode() const;

    // Controls, named as the window's designer named them. Label1(5) is the
    // result field; the others are captions.
    std::array<QWidget*, 12> Label1{};
    std::array<ComboBox*, 3> Combo1{};
    std::array<QLineEdit*, 3> Text1{};
    std::array<QPushButton*, 2> Command1{};
};
