// The Magic Find window: the effective magic find per item category, the
// values that would divide by zero, and a window that ignores the character.
#include "CalculatorFixture.h"

#include "calculators/frmMagicFind.h"

using MagicFindWindow = calc::WindowFixture<frmMagicFind>;

namespace {
const QString kMagicFind = QStringLiteral("Text1");
} // namespace

TEST_F(MagicFindWindow, ShowsTheMagicFindOfEachCategory)
{
    struct Case {
        const char* typed;
        const char* magic;
        const char* rare;
        const char* set;
        const char* unique;
    };
    const Case cases[] = {
        {"300", "300.00", "250.00", "242.86", "211.11"},
        {"150", "150.00", "146.15", "145.45", "141.67"},
        {"9999", "9999.00", "665.71", "575.96", "343.84"},
        {"1036", "1036.00", "465.63", "425.91", "297.30"}, // rare exactly 465.625: the half rounds up
        {"100", "100.00", "100.00", "100.00", "100.00"},
        {"99", "99.00", "99.00", "99.00", "99.00"},
        // Values below 0 show as 0.
        {"0", "0.00", "0.00", "0.00", "0.00"},
        {"-100", "-100.00", "0.00", "0.00", "0.00"},
        // Each of these would make one denominator 0: nothing is computed.
        {"-150", "0.00", "0.00", "0.00", "0.00"},
        {"-400", "0.00", "0.00", "0.00", "0.00"},
        {"-500", "0.00", "0.00", "0.00", "0.00"},
        // Below every denominator's zero the quotients turn positive again.
        {"-600", "-600.00", "4300.00", "1850.00", "488.89"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Confirmed with Enter, so the box's range rule leaves negative values alone.
        typeAndEnter(kMagicFind, QString::fromLatin1(c.typed));
        EXPECT_EQ(field(3), QLatin1String(c.magic));
        EXPECT_EQ(field(6), QLatin1String(c.rare));
        EXPECT_EQ(field(9), QLatin1String(c.set));
        EXPECT_EQ(field(12), QLatin1String(c.unique));
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(MagicFindWindow, OpensFromItsOwnInitialTextWithoutTheCharacter)
{
    modVorkul2XP::gCharacter.reset();
    open();
    EXPECT_TRUE(test::Boxes().shown.empty());
    EXPECT_EQ(box(kMagicFind)->text(), QStringLiteral("0"));
    for (int index : {3, 6, 9, 12})
        EXPECT_TRUE(field(index).isEmpty()) << index;
    typeAndEnter(kMagicFind, QStringLiteral("300"));
    EXPECT_EQ(field(6), QStringLiteral("250.00"));
}

TEST_F(MagicFindWindow, NumberBeyond16BitsIsReportedAndChangesNoField)
{
    open();
    typeAndEnter(kMagicFind, QStringLiteral("300"));
    paste(kMagicFind, QStringLiteral("99999"));
    QTest::keyClick(box(kMagicFind), Qt::Key_Return);
    EXPECT_EQ(titles(), QStringList{QStringLiteral("frmMagicFind.Command1.Click")});
    EXPECT_TRUE(prompts().value(0).startsWith(QStringLiteral("6:")));
    EXPECT_EQ(field(3), QStringLiteral("300.00"));
    EXPECT_EQ(field(12), QStringLiteral("211.11"));
}
