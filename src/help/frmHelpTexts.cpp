// The built-in help's texts, one per window. A text is its lines joined by
// CR LF, with no line break after the last.
#include "help/frmHelp.h"

#include <QStringList>

#include <initializer_list>

namespace {

// Holds the help texts in one constant table and derives everything else from it: looking up one
// text, listing the names and gathering the texts that the window is sized by. Each entry pairs a
// window name with the lines of its text, and a lookup joins those lines into one string on
// request. The three functions are static and read only the table, so they work before a help
// window exists and can be called in any order. A new entry therefore reaches the lookup, the name
// list and the sizing with no other change here.
struct HelpEntry {
    // The lookup key, compared exactly, so it has to be spelled as the caller passes it. It is
    // read as Latin-1, which suits the plain ASCII names used here; a character outside that set
    // would be misread and never match. Names must also be unique, because the lookup stops at the
    // first match and a second entry of the same name could not be reached.
    const char* name;
    // One element per line, without line-break characters, since the lookup puts those in. An
    // empty string stands for a blank line. The list does not own its strings: it points to an
    // array that lives as long as the entry it was initialized in, here until the program ends.
    // Copying an entry copies only that reference, so an entry built inside a function must not be
    // returned or stored beyond it.
    std::initializer_list<const char*> lines;
};

// "\u00B7 " opens each field line of the character editor's text.
const HelpEntry kTexts[] = {
    {"frmAbout", {"The about box displays program information."}},
    {"frmAttributeDamage",
     {"Your attributes can augment your base weapon damage.  For melee fighters one point of Strength adds 1% of "
      "damage, for ranged combat one point of dexterity adds 1% damage.",
      "",
      "1. Enter your strength (1-512)",
      "2. Enter your dexterity (1-512)",
      "3. Enter the minimum damage of your weapon (1-9999)",
      "4. Enter the maximum damage of your weapon (1-9999)",
      "5. Select the type of weapon you are using",
      "6. Click 'Compute' to view the new damage"}},
    {"frmBlocking",
     {"Gone are the days of Veyra's Guard and no dex!  The actual block percent is now based upon your level, "
      "dexterity and shield.",
      "",
      "1. Enter your character's level (1-99)",
      "2. Enter your dexterity (1-512)",
      "3. Enter your shield's base percent to block (1-99)",
      "4. Click 'Compute' to view your actual block percent"}},
    {"frmCastingSpeed",
     {"Casting Speed is measured in frames per cast.  Note that this does not reduce the delays between spells, it "
      "merely represents how many frames are needed to cast a spell.  There is a limit to casting speed that "
      "prevents anyone from casting faster than 7fpc.",
      "",
      "1. Choose your character class",
      "2. Enter the total percent fast cast that you have (1-999)",
      "3. Click 'Compute' to view the frames per cast that your setup provides",
      "",
      "Vorkul 2 internally runs at 25 frames per second."}},
    {"frmCharacters",
     {"This form is used to store all of the details of your character.  Please try to fill in every field as it "
      "will make use of this program easier in the long run.",
      "",
      "Some fields that may not be self-explanatory:",
      "\u00B7 50% Drain = A special modifier on Treads of Ostrak that allows for half stamina drain",
      "\u00B7 Added = The total min and max damage 'added' by items, e.g. 'Adds 20-30 Damage', non-elemental",
      "\u00B7 Enhanced = The total +% to base weapon damage (Auras, Masteries, Enhanced Damage on the Weapon, etc)",
      "\u00B7 Attack Type = The general type of attack used by your character: Melee (hand to hand), Ranged (bows, "
      "crossbows, thrown), Spells (no physical combat)",
      "\u00B7 Attack Type 2 = The class of weapon that you use: Melee (hand to hand), Ranged (bows, crossbows), "
      "Claws/Thrown (Assassin weapons or javelins), Amazon Spear (the class specific kind found in EmF)",
      "\u00B7 IAS (Fanaticism) = The attack speed bonus given to your character through the Paladin's Fanaticism "
      "aura",
      "\u00B7 IAS (Items) = The total IAS given from all items (including affixes on your weapons)"}},
    {"frmCredits", {"Thanks to everyone who helped make this program possible!"}},
    {"frmCriticalHeal",
     {"Critical Heal is the percent chance that a potion will heal twice the normal amount.",
      "",
      "1. Enter your vitality (1-512)",
      "2. Enter your energy (1-512)",
      "3. Click 'Compute' to view the percent chance of receiving a critical heal"}},
    {"frmExperience",
     {"1. Enter your character's level (1-99)",
      "2. Select either V2 Classic or V2 Expansion",
      "3. Select the act(s) you wish to search through",
      "4. Select the difficulty setting(s) you wish to search through",
      "5. Select the experience range you wish to view.  If 'Percent' is chosen, enter the minimum percent of full "
      "xps as a cut off (1-99)",
      "i.e. Full XP shows monsters who give at least 100% base XP, All shows mosnters who give at least 0% base XP "
      "and Percent shows all monsters who give at least x% of their base XP.",
      "6. Select the monster type(s) you wish to search through",
      "7. Enter the number of players in the game (1-8)",
      "8. Enter the number of players in your party and enter their respective levels (1-8, 1-99)",
      "9. Click 'Compute' to view the xps",
      "",
      "For a single player game you may enter your cLvl and then click 'All Acts/Diff.' to quickly view the best "
      "'normal' monsters to kill.",
      "",
      "Click a monster name and then press 'I' or click the magnifying glass to view that monster's stats.",
      "",
      "Click 'Print Listing' to display the statistics in a printable web page format in your default browser."}},
    {"frmHelp", {"You need help for help!?"}},
    {"frmHuntingGround",
     {"NOTE: The areas listed are suggestions, do not complain if your HC character gets slammed because the "
      "calculator said 'fight Morvath in Hell or go home'.",
      "",
      "1. Enter your character's level (1-99)",
      "2. Enter your character's attack and defense ratings (1-9999)",
      "3. Select your attack type",
      "4. Choose whether or not you want to include bosses in your results",
      "5. Select the difficulty level that you're playing in",
      "6. Select either Vorkul 2: Classic or the Emberfall expansion",
      "7. Enter the min/max damage of your attack by breaking it up in the elemental components (1-9999)",
      "8. Click 'Compute' to view the hunting ground for your character.",
      "",
      "Click a zone name and press 'I' or click the magnifying glass to view the monsters in that zone."}},
    {"frmKickDamage",
     {"Assassin kick attacks do damage based on their attributes.  The higher your strength and dexterity, the more "
      "damage inflicted.",
      "",
      "1. Enter your strength (1-512)",
      "2. Enter your dexterity (1-512)",
      "3. Enter the total percent bonus to damage from your Assassin skills (0-9999)",
      "4. Click 'Compute' to view the damage your Assassin does while kicking"}},
    {"frmMagicFind",
     {"1. Enter your character's magic find percent (0-1500)",
      "2. Click 'Compute' to view your different magic find percents",
      "",
      "Magics = Magic Find %",
      "Rares = 600 * (Magic Find % - 100) / (Magic Find % + 500) + 100",
      "Sets = 500 * (Magic Find % - 100) / (Magic Find % + 400) + 100",
      "Uniques = 250 * (Magic Find % - 100) / (Magic Find % + 150) + 100"}},
    {"frmMonsterDetail",
     {"1. Enter your character's level (1-99)",
      "2. Enter your attack rating (1-9999)",
      "3. Enter your defense rating (1-9999)",
      "4. Click 'Compute' to view your chance to hit and to be hit by the selected monster",
      "",
      "To see the stats for this monster as one of the champion types, click the dropdown box and select the type "
      "you want."}},
    {"frmPoisonDamage",
     {"1. Click on the Min Damage table field and enter a value",
      "2. Click on the Max Damage table field and enter a value",
      "3. Click on the Duration table field and enter a value",
      "4. Click on the Quantity table field and enter a value",
      "5. Repeat steps 1-4 on different lines for each different item/ability dealing poison damage",
      "6. Enter the poison resistance of the monster you're fighting",
      "7. If you're using Poison Dagger, enter its min and max damage in the PD Min/Max Dmg fields",
      "8. Click 'Compute' to view the overall damage dealt",
      "",
      "These values are not stored in the database and must be re-entered each time you use this calculator."}},
    {"frmRegeneration",
     {"These calculators will let you see how fast you regenerate life, mana and stamina.",
      "",
      "For Life:",
      "1. Enter your max life (1-9999)",
      "2. Enter your total bonus to life regeneration (1-999)",
      "",
      "For Mana:",
      "1. Enter your max mana (1-9999)",
      "2. Enter your total bonus % to mana regeneration (1-999)",
      "",
      "For Stamina:",
      "1. Enter your max stamina (1-9999)",
      "2. Enter your total bonus % to stamina regeneration (1-999)",
      "3. Choose your armor type",
      "4. If you have a 50% stamina reduction item, check the box",
      "",
      "Lastly, click 'Compute' to view the results"}},
    {"frmToHit",
     {"The chance to hit a target is based on the four factors listed below.  The computed number does not take into "
      "account any available blocking by the defender.",
      "",
      "1. Enter the attacker's level (1-99)",
      "2. Enter the attacker's attack rating (1-9999)",
      "3. Enter the defender's level (1-99)",
      "4. Enter the defender's defense rating (1-9999)",
      "5. Click 'Compute' to view the percent chance the attacker has to hit the defender"}},
    {"frmWeaponSpeed",
     {"1. Choose your Class",
      "2. Choose your Weapon",
      "3. Enter your IAS directly from the weapon",
      "4. Enter your IAS from Fanaticism/Werewolf",
      "5. Enter your IAS from other items/skills",
      "6. Choose either a Normal attack or a special attack (depending on your class)",
      "7. Click 'Compute' to view your attack rate in frames per attack",
      "",
      "Vorkul 2 internally runs at 25 frames per second.  An attack speed of 13 frames would be roughly two strokes "
      "per second."}},
    {"frmZoneDetail",
     {"This form displays a list of the monsters that are in the selected zone.",
      "",
      "Click a monster name and then press 'I' or click the magnifying glass to view that monster's stats."}},
    {"MDIMain",
     {"File -> Close will close the current window",
      "File -> Check for Updates will open your default browser and check for program updates",
      "File -> Select Character will open up the Characters form so you can add/remove/update character data",
      "File -> Exit will close the Vorkul 2 Calculator",
      "Calculators -> xxx will open that calculator",
      "Help -> About will display information about this program",
      "Help -> Credits will display credit information regarding this program",
      "Help -> Help will display a help screen for the current form"}},
};

} // namespace

// Scans the table from the top and builds the text anew on each call, so the caller gets a string
// of its own. A name that matches no entry, an empty one included, falls through the loop to the
// fixed sentence at the end; the caller gets no other sign that the window has no text.
QString frmHelp::HelpText(const QString& strName)
{
    // The table is held by reference and walked in order, which is enough for its 19 entries:
    // "frmAbout" matches on the first comparison, "MDIMain" on the nineteenth, and an unknown name
    // costs all 19.
    for (const HelpEntry& entry : kTexts)
        if (strName == QString::fromLatin1(entry.name)) {
            QStringList lines;
            // Lines are decoded as UTF-8, unlike the names, because the character editor's text
            // contains U+00B7. In UTF-8 that is the two bytes C2 B7, which a Latin-1 reading would
            // turn into two characters. This relies on the compiler storing narrow string literals
            // as UTF-8.
            for (const char* line : entry.lines)
                lines.append(QString::fromUtf8(line));
            // The separator goes only between lines, so a text of n lines has n - 1 breaks and
            // none at the end. For "frmZoneDetail" the three elements are a sentence, an empty
            // string and a sentence, giving two CR LF pairs in a row, which show as one blank
            // line. The single line of "frmAbout" gets no break at all.
            return lines.join(QStringLiteral("\r\n"));
        }
    // This sentence is not in the table, so it is missing from both the name list and the texts
    // used for sizing. It fits the window because it is one short line; a longer fallback than the
    // longest table text would not be allowed for.
    return QStringLiteral("All your help are belong to us.");
}

// Names come back in table order, from "frmAbout" to "MDIMain". The fallback has no name and so
// adds nothing to the list, which means that each name returned here leads to a text from the
// table.
QStringList frmHelp::HelpWindowNames()
{
    QStringList names;
    // Uses the same Latin-1 conversion as the comparison in HelpText, so a name from this list is
    // certain to match there. Changing one conversion without the other could break that round
    // trip for a name outside ASCII.
    for (const HelpEntry& entry : kTexts)
        names.append(QString::fromLatin1(entry.name));
    return names;
}

// Goes through the names and looks each one up again instead of reading the table itself, so the
// texts measured are exactly the ones that HelpText hands out, line breaks included. A change to
// how a text is joined then carries over to the sizing by itself.
QStringList frmHelp::AllHelpTexts()
{
    QStringList texts;
    // Each lookup restarts at the top of the table, so 19 names take 1 + 2 + ... + 19 = 190
    // comparisons in all. That is negligible at this size but grows with the square of the entry
    // count. The temporary name list stays alive until the loop ends, so the reference to each
    // name remains valid.
    for (const QString& name : HelpWindowNames())
        texts.append(HelpText(name));
    return texts;
}
