#pragma once
// The Zone Detail window: the monsters that live in one zone, in name order,
// each opening in the Monster Detail window at the difficulty the zone was
// shown for.
#include "core/Form.h"

#include <QString>

#include <cstdint>

class FlexGrid;
class QLabel;

class frmZoneDetail : public Form {
    Q_OBJECT
public:
    frmZoneDetail();

    void Form_Load() override;

    // Lists the zone's monsters; iDiff is the difficulty code as text ("0", "1" or "2").
    void ShowZoneDetail(const QString& strZone, const QString& iDiff);

private:
    void ResetGrid();

    // Event handlers.
    void flxMonsters_KeyPress(int keyAscii);
    void Image1_Click();

    FlexGrid* flxMonsters = nullptr;
    QLabel* Image1 = nullptr;

    std::int16_t m_difficulty = 0;
    QString m_heading;
};

// Opens the Zone Detail window, or reuses the open one, and lists the zone's monsters.
void ShowZoneDetail(const QString& zoneName, std::int16_t difficulty);
