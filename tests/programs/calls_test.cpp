// Every call of another program from a window, made by its program's factory on the sample tree,
// with the called program missing from the program folder: the window says so once and then goes
// on as it does after any call.
#include "foundation/session.h"
#include "holdings/records.h"
#include "lending/forms/create_forms.h"
#include "lending/forms/loan_tab.h"
#include "lending/forms/main_form.h"
#include "patrons/forms/create_forms.h"
#include "patrons/forms/entry_panel.h"
#include "patrons/forms/list_panel.h"
#include "patrons/forms/main_form.h"
#include "platform/process.h"
#include "programs/lv41tien/profile.h"
#include "programs/lv41user/profile.h"
#include "programs/lv41websyozou/profile.h"
#include "programs/lv41ztenken/profile.h"
#include "programs/lv41ztoukei/profile.h"
#include "statistics/forms/create_forms.h"
#include "stocktaking/forms/create_forms.h"
#include "stocktaking/forms/main_form.h"
#include "tests/support/sample_windows.h"
#include "webholdings/forms/create_forms.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>

#include <ostream>

namespace {

using testsupport::TempTree;

// Drives one parameterised test from a table of calls, where each row names a program's profile
// and form factory, the program it calls, the message expected and up to three hooks. The test
// first installs a starter that records each request and answers NotFound, then runs a row's
// `before`, the start, `call` and `goesOn` in that order. The starter has to come first because
// some rows make their call during the start itself. The hooks share the fixture's sample tree, so
// a file written by one is what the window reads next. `before` and `call` may be null, but
// `goesOn` runs unchecked and every row must give one.
struct MissingProgramCall
{
    const char* name;
    foundation::ProgramProfile (*profile)();
    QList<QWidget*> (*createForms)(const QStringList& arguments);
    const char* number;
    const char* program;
    const char* said;                              // null: "<program> を起動できませんでした。"
    void (*before)(TempTree& tree);                // the tree the start finds
    void (*call)(QWidget* form, TempTree& tree);   // the user's step after the start; null: the start's own
    void (*goesOn)(QWidget* form, TempTree& tree); // what the window does after any call
};

// googletest finds this by argument-dependent lookup and shows the row's name in its output;
// without it the struct would be printed as raw bytes.
void PrintTo(const MissingProgramCall& c, std::ostream* out)
{
    *out << c.name;
}

const QString kClassUpdateRecord = QStringLiteral("\\WDORVAGYO\\KASIDASI\\update_seito_kumi.txt");

// The day's log as one string, so that `contains` can look for an entry anywhere in it. The
// expected texts begin with a comma because they match from the middle of a line.
QString todaysLog(TempTree& tree)
{
    return tree
        .readCp932(
            QStringLiteral("\\WDORVAGYO\\LVLGS41\\%1.log").arg(testsupport::kSampleDay.toString("yyyyMMdd")))
        .join(QLatin1Char('\n'));
}

// Without this record the start itself calls lv41upuser.exe, as the hand-over row below shows. The
// other rows of that program need it, or the list of calls would hold two names.
void classUpdateDone(TempTree& tree)
{
    tree.writeCp932(kClassUpdateRecord, {QStringLiteral("2026/04/01")});
}

void stillOpen(QWidget* form, TempTree&)
{
    EXPECT_TRUE(form->isVisible());
    // Visibility alone would not show a failed hand-over that still left the session marked as
    // handed over.
    EXPECT_FALSE(foundation::session().handedOver);
}

patrons::TMainForm* patronWindow(QWidget* form)
{
    return qobject_cast<patrons::TMainForm*>(form);
}

const MissingProgramCall kCalls[] = {
    {"the dictionary editor", lv41user::Profile, patrons::CreateForms, "33", "lv41dictionary.exe", nullptr,
     classUpdateDone, [](QWidget* form, TempTree&) { patronWindow(form)->N28Click(); },
     [](QWidget* form, TempTree& tree) {
         stillOpen(form, tree);
         // The call is logged even though the program did not start.
         EXPECT_TRUE(todaysLog(tree).contains(
             QStringLiteral(",120,201,Dorvaメニューコール,lv41dictionary.exe 29 7 ／辞書編集")));
     }},
    {"the class-name settings", lv41user::Profile, patrons::CreateForms, "33", "lv41kobetuenv.exe", nullptr,
     classUpdateDone,
     [](QWidget* form, TempTree& tree) {
         auto* folders = form->findChild<QComboBox*>(QStringLiteral("CBuserfnm"));
         ASSERT_NE(folders, nullptr);
         // The first entry that begins with "S". The choice is made in code, so the click handler
         // is then run by hand.
         folders->setCurrentIndex(folders->findText(QStringLiteral("S"), Qt::MatchStartsWith));
         patronWindow(form)->listPanel()->CBuserfnmClick();
         // Class names that only a reload after the settings program would show.
         tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\KUMI.csv"), {QStringLiteral("1,あたらし組")});
         // Pressed only after the file has changed: the list was filled before, so the new name
         // can appear only through a reload.
         patronWindow(form)->entryPanel(patrons::PatronKind::Pupil)->BsetclassClick();
     },
     [](QWidget* form, TempTree& tree) {
         stillOpen(form, tree);
         auto* names = form->findChild<QComboBox*>(QStringLiteral("CBclname"));
         ASSERT_NE(names, nullptr);
         // An empty list would also pass the next check, so it must hold names first.
         EXPECT_GT(names->count(), 0);
         EXPECT_EQ(names->findText(QStringLiteral("あたらし"), Qt::MatchContains), -1);
     }},
    {"the hand-over to the class update", lv41user::Profile, patrons::CreateForms, "33", "lv41upuser.exe",
     nullptr, [](TempTree& tree) { EXPECT_FALSE(tree.exists(kClassUpdateRecord)); }, nullptr,
     [](QWidget* form, TempTree& tree) {
         stillOpen(form, tree);
         EXPECT_TRUE(todaysLog(tree).contains(QStringLiteral(",113,201,Dorvaメニューコール,lv41upuser.exe")));
     }},
    {"the school settings at the close", lv41websyozou::Profile, webholdings::CreateForms, "55",
     "lv41school.exe", nullptr,
     [](TempTree& tree) {
         // A failed ASSERT here leaves only this lambda; the test body goes on.
         ASSERT_TRUE(
             platform::removeFile(tree.host(QStringLiteral("\\WDORVAGYO\\LVI\\web_kyouyuu_env.txt"))));
     },
     nullptr,
     [](QWidget* form, TempTree& tree) {
         EXPECT_FALSE(form->isVisible()); // it closes all the same
         EXPECT_TRUE(todaysLog(tree).contains(QStringLiteral(",108,003,学校設定,コール")));
     }},
    {"the statistics recount", lv41ztoukei::Profile, statistics::CreateForms, "22", "lv41ztksyuukei.exe",
     nullptr, nullptr,
     [](QWidget* form, TempTree& tree) {
         // A base record that only a reread after the recount would show.
         holdings::EbaseRecord changed;
         // A number to recognise: if the label shows it, the window has reread the file written
         // after the start.
         changed.totalHoldings = 987654;
         tree.writeBytes(QStringLiteral("\\WDORVADAT\\Ebase41"), changed.encode());
         form->findChild<QAction*>(QStringLiteral("Nsaisyuukei"))->trigger();
     },
     [](QWidget* form, TempTree& tree) {
         stillOpen(form, tree);
         EXPECT_NE(form->findChild<QLabel*>(QStringLiteral("Ltotalnum"))->text(), QStringLiteral("987654"));
     }},
    {"the holdings rebuild", lv41ztenken::Profile, stocktaking::CreateForms, "27", "lv41ztksyuukei.exe",
     nullptr, nullptr,
     [](QWidget* form, TempTree&) { qobject_cast<stocktaking::TMainForm*>(form)->N15Click(); }, stillOpen},
    {"the lending window's hand-over", lv41tien::Profile, lending::CreateForms, "31", "lv41user.exe", nullptr,
     nullptr, [](QWidget* form, TempTree&) { qobject_cast<lending::TMainForm*>(form)->N11Click(); },
     stillOpen},
    {"the bibliographic edit of the loan tab", lv41tien::Profile, lending::CreateForms, "31",
     "lv41ztouroku.exe", "｛書誌登録｝を呼び出せません！", nullptr,
     [](QWidget* form, TempTree&) {
         lending::LoanTab* tab = qobject_cast<lending::TMainForm*>(form)->loanTab();
         // Row 0 is clicked first, so that the edit button has a loan to act on.
         tab->SGdataClick(0);
         tab->BsyosihenkouClick();
     },
     stillOpen},
};

class CallOfAMissingProgram : public testsupport::SampleWindows,
                              public ::testing::WithParamInterface<MissingProgramCall>
{
protected:
    // GetParam() can be used here because googletest sets the parameter before it constructs the
    // fixture.
    CallOfAMissingProgram() : SampleWindows(GetParam().profile()) {}

    // The program's forms, the first shown and activated once, as the system does at its show
    // (the activation's own steps ask their questions only once).
    QWidget* startOnce(const MissingProgramCall& c)
    {
        forms = c.createForms({QString::fromLatin1(c.number)});
        if (forms.isEmpty()) return nullptr;
        QWidget* form = forms.first();
        foundation::FormActivation* activation = foundation::FormActivation::of(form);
        bool activated = false;
        // Connected before the show, so that an activation arriving during `show` or `settle` is
        // noticed and not repeated below.
        const QMetaObject::Connection seen = QObject::connect(
            activation, &foundation::FormActivation::activated, form, [&] { activated = true; });
        form->show();
        settle();
        // The slot writes to a local variable by reference, so it must be gone before this
        // function returns.
        QObject::disconnect(seen);
        // Where showing the window brought no activation, it is given by hand, so the start's
        // steps run either way.
        if (!activated) activation->activate();
        settle();
        return form;
    }
};

TEST_P(CallOfAMissingProgram, SaysSoOnceAndTheWindowGoesOn)
{
    const MissingProgramCall& c = GetParam();
    QStringList calls;
    platform::setProgramStarter([&](const platform::ProgramStart& s, int*) {
        calls << s.program;
        // Proves that the program really is absent from the folder the caller named, so NotFound
        // is the true answer.
        EXPECT_TRUE(platform::findProgram(s.folder, s.program).isEmpty()) << qPrintable(s.program);
        return platform::StartStatus::NotFound; // what a start of a missing program gives
    });
    if (c.before) c.before(tree);
    QWidget* form = startOnce(c);
    ASSERT_NE(form, nullptr);
    if (c.call) c.call(form, tree);
    settle();

    // Compares the whole list: a second attempt, or a call of another program, fails as surely as
    // no call.
    EXPECT_EQ(calls, QStringList{QString::fromLatin1(c.program)});
    // With `said` null, lv41upuser.exe gives "lv41upuser.exe を起動できませんでした。"; the loan tab's row has
    // its own text instead.
    const QString said = c.said
                             ? QString::fromUtf8(c.said)
                             : QString::fromLatin1(c.program) + QStringLiteral(" を起動できませんでした。");
    // Counts prompts equal to the whole text, not ones that merely contain it; on failure all the
    // prompts are printed.
    EXPECT_EQ(prompter.texts().count(said), 1) << prompter.texts().join('|').toStdString();
    // No other call's message, and none beside the caller's own.
    const QStringList notStarted =
        prompter.texts().filter(QRegularExpression(QStringLiteral(" を起動できませんでした。$")));
    // A caller with its own text must not show the general message as well, hence 0; for the
    // others the one match is the message counted above.
    EXPECT_EQ(notStarted.size(), c.said ? 0 : 1);
    c.goesOn(form, tree);
}

INSTANTIATE_TEST_SUITE_P(EveryCaller, CallOfAMissingProgram, ::testing::ValuesIn(kCalls));

} // namespace
