#pragma once
// The Experience calculator: scans the monster tables for the chosen game,
// acts, difficulties and monster types, adjusts each monster's experience for
// the players, the party and the character's level, lists the monsters the
// chosen experience mode lets through, and prints them as an HTML listing.
#include "core/Form.h"

#include <QString>

#include <array>
#include <cstdint>

class FlexGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmExperience : public Form {
    Q_OBJECT
public:
    frmExperience();
    ~frmExperience() override;

    void Form_Load() override;
    void Form_Unload() override;

    // The statement the last scan opened (empty before the first).
    const QString& LastStatement() const { return m_lastStatement; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();

    // Event handlers.
    void Command1_Click(int index);
    void flxMonsters_DblClick();
    void flxMonsters_KeyPress(int keyAscii);
    void Image1_Click();
    void Option1_Click(int index);
    void Text1_LostFocus(int index);

    // Selecting an option from code runs its click handler, also when it is already selected.
    void SelectOption(int index);

    void ResetGrid();
    void ShowMonsterDetail();
    void UpdateActs();
    void UpdateDifficulty();
    void UpdateExperience();
    void UpdateGame();
    void UpdateMonsters();
    void UpdateParty();

    // The scan.
    void DoCompute();
    void ComputeXPs();
    QString GetSQL(const QString& statement, std::int16_t difficulty, std::int16_t act);
    std::int32_t AddMonster(const QString& name, std::int16_t act, std::int16_t level, std::int32_t xp,
                            const QString& difficulty, std::int16_t special);
    std::int32_t DoPlayersInParty(std::int32_t xp);
    bool DoShowMonster(std::int16_t level);
    bool DoFullExperience(std::int16_t level);

    void PrintListing();

    std::int16_t Number(int textIndex) const;
    bool Classic() const;

    // Controls, named as the window's designer named them.
    std::array<QLabel*, 22> Label1{};
    std::array<QLineEdit*, 12> Text1{};
    std::array<QRadioButton*, 5> Option1{};
    std::array<QPushButton*, 3> Command1{};
    QCheckBox* chkAct1 = nullptr;
    QCheckBox* chkAct2 = nullptr;
    QCheckBox* chkAct3 = nullptr;
    QCheckBox* chkAct4 = nullptr;
    QCheckBox* chkAct5 = nullptr;
    QCheckBox* chkNormal = nullptr;
    QCheckBox* chkNightmare = nullptr;
    QCheckBox* chkHell = nullptr;
    QCheckBox* chkStandard = nullptr;
    QCheckBox* chkChampion = nullptr;
    QCheckBox* chkUnique = nullptr;
    QCheckBox* chkBoss = nullptr;
    QCheckBox* chkMisc = nullptr;
    QCheckBox* chkKillingBlow = nullptr;
    QLabel* Image1 = nullptr;
    FlexGrid* flxMonsters = nullptr;

private:
    std::array<QString, 8> m_headings;
    struct ParsedNumber {
        QString text;
        std::int16_t value = 0;
        bool valid = false;
    };
    mutable std::array<ParsedNumber, 12> m_numbers;
    QString m_lastStatement;
};
