#pragma once
// The Monster Detail window: one monster of one difficulty with its zones,
// converted on request into a champion type or redisplayed in another
// difficulty, and the chances to hit it and to be hit by it for the level,
// attack rating and defense rating in its boxes.
#include "core/Form.h"

#include <QString>

#include <array>
#include <cstdint>

class ComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmMonsterDetail : public Form {
    Q_OBJECT
public:
    frmMonsterDetail();

    void Form_Load() override;

    // Shows the monster of that name from the difficulty's table (0 Normal,
    // 1 Nightmare, 2 Hell) and resets the conversion to "Normal".
    void DisplayMonsterDetail(const QString& strMonster, std::int16_t iDifficulty);

private:
    void buildControls();

    // Event handlers.
    void cmdCompute_Click();
    void Combo1_Click(int index);

    void ConvertMonster();
    QLineEdit* Field(int index) const;
    void Show(int index, const QString& text) const;

    // Captions are labels, result fields read-only boxes; the group keeps its designed indexes.
    std::array<QWidget*, 69> Label1{};
    std::array<QLineEdit*, 3> Text1{};
    std::array<ComboBox*, 2> Combo1{};
    QPushButton* cmdCompute = nullptr;
    QListWidget* lstZones = nullptr;

    // The shown monster as the table holds it; attack ratings already times 4.
    struct BaseValues {
        QString name;
        std::int32_t minHP = 0;
        std::int32_t maxHP = 0;
        std::array<std::int16_t, 3> minDmg{};
        std::array<std::int16_t, 3> maxDmg{};
        std::array<std::int16_t, 3> ar{};
        std::int16_t walk = 0;
        std::int16_t run = 0;
        std::int32_t xp = 0;
        std::int16_t level = 0;
        std::int16_t defense = 0;
        std::int16_t minGroup = 0;
        std::int16_t maxGroup = 0;
    } m_base;
};

// Opens the Monster Detail window, or reuses the open one, and shows the monster.
void DisplayMonsterDetail(const QString& monsterName, std::int16_t difficulty);
