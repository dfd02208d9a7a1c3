// The display operations of the help wrapper, against a recorder standing in
// for the viewer: what each passes, the name and file checks before it, the
// owner window, the handle kept, and failures passed over.
#include "HelpFixture.h"

#include "platform/MessageBox.h"

namespace {

using DisplayTest = helptest::HelpFileTest;

using Display = void (HTMLHelp::*)(std::int32_t);

TEST_F(DisplayTest, EachOperationPassesItsCommandAndFileArgument)
{
    // One row for each display operation or spelling of the window type. The commands are listed
    // in the order in which the viewer must receive them.
    struct Case {
        const char* what;
        Display display;
        QString window;
        std::vector<std::uint32_t> commands;
        QString fileTail; // after the help file's path, for every call
    };
    // A window type is appended to the file after ">". Trimming serves only to decide whether one
    // is given: "   " adds nothing, while " normal" goes out with its leading blank.
    const Case cases[] = {
        {"topic id with a window type", &HTMLHelp::HHDisplayTopicID, "normal", {HH_HELP_CONTEXT}, ">normal"},
        {"a window type of blanks names none", &HTMLHelp::HHDisplayTopicID, "   ", {HH_HELP_CONTEXT}, ""},
        {"the window type is passed untrimmed", &HTMLHelp::HHDisplayTopicID, " normal", {HH_HELP_CONTEXT}, "> normal"},
        {"topic URL", &HTMLHelp::HHDisplayTopicURL, "normal", {HH_DISPLAY_TOPIC}, ">normal"},
        {"search", &HTMLHelp::HHDisplaySearch, "normal", {HH_DISPLAY_SEARCH}, ">normal"},
        {"index with a window type", &HTMLHelp::HHDisplayIndex, "normal", {HH_DISPLAY_INDEX}, ">normal"},
        {"index without one", &HTMLHelp::HHDisplayIndex, "", {HH_DISPLAY_INDEX}, ""},
        {"contents", &HTMLHelp::HHDisplayContents, "normal", {HH_DISPLAY_TOC}, ">normal"},
        {"keyword: the file alone, opened first", &HTMLHelp::HHDisplayKeyword, "normal",
         {HH_DISPLAY_TOPIC, HH_KEYWORD_LOOKUP}, ""},
        {"associative link: the file alone", &HTMLHelp::HHDisplayALink, "normal", {HH_ALINK_LOOKUP}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder outlives a row, so it is emptied first. The wrapper is new for each row,
        // which keeps settings and handle from carrying over.
        calls.clear();
        HTMLHelp h;
        h.SetCHMFile(chm);
        h.SetHHWindow(c.window);
        h.SetHHTopicID(1300);
        (h.*c.display)(0);
        // This has to stop the test on a mismatch, because the loop uses the same index for
        // c.commands.
        ASSERT_EQ(calls.size(), c.commands.size());
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].command, c.commands[i]);
            EXPECT_EQ(calls[i].file, chm + c.fileTail);
        }
        // Boxes are checked before the handle is read, since reading a handle of 0 shows a warning
        // itself.
        EXPECT_TRUE(test::Boxes().shown.empty());
        EXPECT_EQ(h.HHWndHandle(), returnedHandle);
    }
}

TEST_F(DisplayTest, DataOfTheSimpleCommands)
{
    help.SetHHTopicID(-1);
    help.HHDisplayTopicID(0);
    help.SetHHTopicURL(QStringLiteral("calc/blocking.htm#inputs"));
    help.HHDisplayTopicURL(0);
    help.HHDisplayIndex(0);
    help.HHDisplayContents(0);
    ASSERT_EQ(calls.size(), 4u);
    // The ID travels in an unsigned field; the cast brings it back to signed 32 bits, so -1 can be
    // compared.
    EXPECT_EQ(static_cast<std::int32_t>(calls[0].data), -1);
    EXPECT_EQ(calls[1].topic, QStringLiteral("calc/blocking.htm#inputs"));
    // Index and contents have nothing to pass, so their data is 0.
    EXPECT_EQ(calls[2].data, 0u);
    EXPECT_EQ(calls[3].data, 0u);
}

TEST_F(DisplayTest, SearchPassesAnEmptyQueryToRunAtOnce)
{
    help.HHDisplaySearch(0);
    ASSERT_EQ(calls.size(), 1u);
    // Stops the test if no query was recorded, since the next line dereferences it.
    ASSERT_TRUE(calls[0].query);
    const auto& q = *calls[0].query;
    // The record has the 32-bit layout: eight fields of four bytes make 32, whatever the pointer
    // size of the build.
    EXPECT_EQ(q.cbStruct, 32);
    EXPECT_EQ(q.fUniCodeStrings, 0);
    EXPECT_EQ(q.searchQuery, QString());
    EXPECT_EQ(q.iProximity, 0);
    EXPECT_EQ(q.fStemmedSearch, 0);
    EXPECT_EQ(q.fTitleOnly, 0);
    // The search is started even though the query is empty.
    EXPECT_EQ(q.fExecute, 1);
    EXPECT_EQ(q.window, QString());
}

TEST_F(DisplayTest, LookupRecordsLeaveEmptyTextsOut)
{
    struct Case {
        const char* what;
        QString url, message, title, window;
    };
    const Case cases[] = {
        {"everything empty, window of blanks", "", "", "", "  "},
        {"everything given", "main.htm", "Nothing found", "Search", "normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        // The same wrapper serves both rows, so each of its texts is set again on every pass.
        help.SetHHKeyword(QStringLiteral("block;dexterity"));
        help.SetHHALink(QStringLiteral("shield"));
        help.SetHHDefaultURL(c.url);
        help.SetHHMsgText(c.message);
        help.SetHHMsgTitle(c.title);
        help.SetHHWindow(c.window);
        help.HHDisplayKeyword(0);
        help.HHDisplayALink(0);
        // The keyword operation makes two calls, opening the file and then looking up; the
        // associative link adds one.
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0].data, 0u); // the file opens on its default topic
        // A text that was not given must be absent from the record, which is not the same as
        // present but empty.
        auto absentWhenEmpty = [](const QString& text) {
            return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        };
        // calls[0] only opens the file and is checked through its data, so the link records start
        // at index 1.
        for (const auto* call : {&calls[1], &calls[2]}) {
            ASSERT_TRUE(call->link);
            EXPECT_EQ(call->link->cbStruct, 32);
            EXPECT_EQ(call->link->fReserved, 0);
            EXPECT_EQ(call->link->fIndexOnFail, 0);
            EXPECT_EQ(call->link->url, absentWhenEmpty(c.url));
            EXPECT_EQ(call->link->msgText, absentWhenEmpty(c.message));
            EXPECT_EQ(call->link->msgTitle, absentWhenEmpty(c.title));
            EXPECT_EQ(call->link->window, c.window.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(c.window));
        }
        EXPECT_EQ(calls[1].link->keywords, QStringLiteral("block;dexterity"));
        EXPECT_EQ(calls[2].link->keywords, QStringLiteral("shield"));
    }
}

TEST_F(DisplayTest, TheOwnerIsPassedOnlyWhenShownOnTop)
{
    struct Case {
        bool onTop;
        std::int32_t callingForm;
        std::int32_t owner;
    };
    // The calling form is passed on only if the on-top setting is on; a form of 0 stays 0 even
    // then.
    const Case cases[] = {{false, 77, 0}, {true, 77, 77}, {true, 0, 0}};
    for (const Case& c : cases) {
        calls.clear();
        help.SetHHShowOnTop(c.onTop);
        help.HHDisplayTopicID(c.callingForm);
        help.HHDisplayKeyword(c.callingForm);
        // One call from the topic display and two from the keyword display, and the owner must be
        // the same in all three.
        ASSERT_EQ(calls.size(), 3u);
        for (const auto& call : calls)
            EXPECT_EQ(call.owner, c.owner) << "on top " << c.onTop << ", calling form " << c.callingForm;
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(DisplayTest, TheHelpFileNameMustEndInChm)
{
    struct Case {
        const char* file;
        bool displayed;
    };
    // The last three letters decide, whatever their case: "GUIDE.CHM" passes, while
    // "guide.chm.bak" ends in "bak".
    const Case cases[] = {
        {"app/GUIDE.CHM", true},
        {"app/guidechm", true}, // no dot is needed before the letters
        {"app/guide.chm.bak", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        calls.clear();
        test::Boxes().clear();
        // The file is really created, so a refusal comes from its name. A missing file would be
        // skipped without a box, as the next test shows.
        const QString path = MakeFile(QString::fromLatin1(c.file));
        help.SetCHMFile(path);
        help.HHDisplayTopicID(0);
        EXPECT_EQ(calls.size(), c.displayed ? 1u : 0u);
        if (c.displayed) {
            EXPECT_TRUE(test::Boxes().shown.empty());
        } else {
            ASSERT_EQ(test::Boxes().shown.size(), 1u);
            EXPECT_EQ(test::Boxes().shown[0].prompt, path + QStringLiteral(" is not a valid HTML Help file."));
            EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("HTML Help Class"));
            EXPECT_EQ(test::Boxes().shown[0].style, MsgBoxStyle::Exclamation);
        }
    }
}

TEST_F(DisplayTest, AMissingHelpFileShowsNothingAndKeepsTheHandle)
{
    // One successful display first, so that there is a handle to keep.
    help.HHDisplayTopicID(0);
    ASSERT_EQ(help.HHWndHandle(), 4711);
    // Had one of the calls below reached the viewer, the handle would now read 99 instead of 4711.
    returnedHandle = 99;
    help.SetCHMFile(AppFolder() + QStringLiteral("/missing.chm"));
    for (Display display : {&HTMLHelp::HHDisplayTopicID, &HTMLHelp::HHDisplayIndex, &HTMLHelp::HHDisplayKeyword,
                            &HTMLHelp::HHDisplaySearch, &HTMLHelp::HHDisplayALink})
        (help.*display)(0);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(test::Boxes().shown.empty());
    EXPECT_EQ(help.HHWndHandle(), 4711);
}

TEST_F(DisplayTest, ABareFileNameIsCompletedInPlace)
{
    // The name without a folder is replaced by the full path, which the wrapper also stores:
    // CHMFile returns the completed form afterwards.
    help.SetCHMFile(QStringLiteral("vorkul2calc.chm"));
    help.HHDisplayIndex(0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].file, chm);
    EXPECT_EQ(help.CHMFile(), chm);
}

TEST_F(DisplayTest, AFailingViewerCallIsPassedOver)
{
    // Makes the next viewer call fail. The keyword display makes two, so the first fails and the
    // second succeeds.
    failingCalls = 1;
    EXPECT_NO_THROW(help.HHDisplayKeyword(0));
    // The second call of the pair is still made, and its handle kept.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(help.HHWndHandle(), 4711);

    // A new wrapper has no earlier handle, so after its single failed call the handle is still 0.
    HTMLHelp fresh;
    fresh.SetCHMFile(chm);
    failingCalls = 1;
    EXPECT_NO_THROW(fresh.HHDisplayTopicID(0));
    // Must come before the handle is read: with a handle of 0 the reading itself puts up a box.
    EXPECT_TRUE(test::Boxes().shown.empty());
    EXPECT_EQ(fresh.HHWndHandle(), 0);
}

TEST_F(DisplayTest, ReadingTheHandleBeforeAnyDisplayWarns)
{
    // The warning comes from the reading, which still returns 0.
    EXPECT_EQ(help.HHWndHandle(), 0);
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    EXPECT_EQ(test::Boxes().shown[0].prompt, QStringLiteral("No HTML Help window handle to retrieve."));
    EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("HTML Help Class"));
    EXPECT_EQ(test::Boxes().shown[0].style, MsgBoxStyle::Exclamation);
}

TEST_F(DisplayTest, CloseAsksTheViewerToCloseEverythingAndSwallowsErrors)
{
    // The viewer call fails, yet it is recorded and nothing reaches the caller.
    failingCalls = 1;
    EXPECT_NO_THROW(help.HHClose());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].command, HH_CLOSE_ALL);
    EXPECT_EQ(calls[0].owner, 0);
    // Closing concerns the viewer as a whole, so neither file, owner nor data is passed.
    EXPECT_EQ(calls[0].file, QString());
    EXPECT_EQ(calls[0].data, 0u);
}

} // namespace
