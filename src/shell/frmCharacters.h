#pragma once
// The character editor: lists the stored characters, shows one in full and
// creates, saves and deletes characters. The shown character is gCharacter;
// the controls are only a working copy of it.
#include "core/Form.h"

#include <array>

class ComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmCharacters : public Form {
    Q_OBJECT
public:
    frmCharacters();

    void Form_Load() override;

    // Index 0, the character list, loads the chosen character; the others do nothing.
    void Combo1_Click(int Index);
    // 0 saves, 1 deletes, 2 closes the window.
    void Command1_Click(int Index);

    void LoadCharacter();
    void ReloadCharacters();
    void SaveCharacter();
    void DeleteCharacter();
    // Empties the text boxes, unticks the check box and puts every list but
    // the character list back on its first entry.
    void Form_Clear();

private:
    void buildControls();
    void layOut();

    QGroupBox* fraCharacter;
    QGroupBox* fraStats;
    QGroupBox* fraCombat;
    QGroupBox* fraCommands;
    std::array<QLineEdit*, 34> Text1{};
    std::array<QLabel*, 50> Label1{};
    std::array<ComboBox*, 8> Combo1{};
    std::array<QPushButton*, 3> Command1{};
    QCheckBox* Check1;
};
