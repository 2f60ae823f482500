/*
 * The constructor writes the files and sets the hooks but creates no form, so a test can still add
 * files, script answers or change startResult before it calls start(). The widget helpers search
 * below the form and therefore need start() first. Program starts and shell targets are recorded
 * in `started` and `opened`, where a test reads them back, while the log and the running list are
 * read from the tree.
 */
#pragma once
// Patron management started as the launcher starts it, on a small data tree: the sample settings
// (school 7, six grades, four classes, locking automatic with five retries, class names in use),
// three listed pupils and a deleted one in S19, one staff member in T00, one general user in E00.
// The clock stands at 2019-08-28, the user answers from a script and programs are not started.
#include "foundation/frame/start_sequence.h"
#include "foundation/layout/window_layout.h"
#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "patrons/forms/entry_panel.h"
#include "patrons/forms/list_panel.h"
#include "patrons/forms/main_form.h"
#include "patrons/forms/menus.h"
#include "patrons/forms/notice_panels.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "programs/lv41user/profile.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"
#include "tools/sampletree/sample_tree.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testsupport {

// Ends in a backslash because file names are appended directly.
inline const QString S19 = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S19\\");

class MainFormTest : public ::testing::Test
{
protected:
    MainFormTest()
    {
        // processState, the first member, has already reset the session, so this profile lasts
        // until the test ends.
        foundation::session().profile = lv41user::Profile();
        sampletree::Options o;
        o.root = tree.root();
        sampletree::TreeWriter writer(o);
        sampletree::writeSettings(writer);
        tree.writeCp932(QStringLiteral("\\WDORVAGYO\\KASIDASI\\update_seito_kumi.txt"),
                        {QStringLiteral("2019/04/01")});
        tree.writeCp932(S19 + "1007190001", {"0,1", "1,1007190001", "2,0", "3,1", "4,1", "5,1:さくら", "6,1",
                                             "7,青木　一郎／アオキ　イチロウ",
                                             "10,青木　一郎／アオキ　イチロウ", "11,1,1", "81,aoki01"});
        tree.writeCp932(S19 + "1007190002", {"0,1", "1,1007190002", "2,0", "3,1", "4,1", "5,2:ひまわり",
                                             "6,2", "7,高橋　花子", "10,髙橋　花子", "11,2,2"});
        // The class is a bare number here, while the two pupils above have number and name.
        tree.writeCp932(S19 + "1007190003", {"0,1", "1,1007190003", "2,0", "3,1", "4,1", "5,3", "6,3",
                                             "7,佐藤　三郎", "10,佐藤　三郎", "11,3,3"});
        // Begins with 0,0 where the listed pupils have 0,1.
        tree.writeCp932(S19 + "1007190005",
                        {"0,0", "1,1007190005", "2,0", "3,1", "4,1", "5,1", "6,5", "7,削除　済子"});
        tree.writeCp932(
            QStringLiteral("\\WDORVAGYO\\KASIDASI\\T00\\2007000001"),
            {"0,1", "1,2007000001", "2,0", "3,2", "4,3", "7,山田　先生", "10,山田　先生", "11,0", "12,0"});
        tree.writeCp932(QStringLiteral("\\WDORVAGYO\\KASIDASI\\E00\\3007000001"),
                        {"0,1", "1,3007000001", "2,0", "3,3", "7,鈴木　一般", "8,さくら市１－２", "9,0120",
                         "10,鈴木　一般"});
        tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\izitai.txt"), {QStringLiteral("高髙")});
        // startResult and exitStatus are read at each start, so a test may change them between
        // starts. The start is recorded before onStart runs, which can therefore look at
        // `started`. The caller may pass no exitCode.
        platform::setProgramStarter([this](const platform::ProgramStart& s, int* exitCode) {
            started << s;
            if (onStart) onStart(s);
            if (exitCode) *exitCode = exitStatus;
            return startResult;
        });
        platform::setShellOpener([this](const QString& target) {
            opened << target;
            return true;
        });
    }
    // The form goes before any member is destroyed, so its destruction still finds the tree, the
    // clock, the prompter and the hooks in place.
    ~MainFormTest() override { form.reset(); }

    // The reference holds until the next start(), which builds the new form before it destroys the
    // old one.
    patrons::TMainForm& start(const QStringList& arguments = {QStringLiteral("33")})
    {
        form = std::make_unique<patrons::TMainForm>(arguments);
        return *form;
    }
    patrons::TMainForm& startAndOpen(const QString& folder)
    {
        start();
        open(folder);
        return *form;
    }
    void open(const QString& folder)
    {
        auto* combo = child<QComboBox>("CBuserfnm");
        // The folder must be in the list: findText() gives -1 for an unknown one, which clears the
        // selection. QComboBox emits activated only for a user's choice, so the handler is called
        // directly.
        combo->setCurrentIndex(combo->findText(folder));
        form->listPanel()->CBuserfnmClick();
    }
    patrons::PatronEntryPanel& panel(patrons::PatronKind kind) const { return *form->entryPanel(kind); }
    patrons::PatronEntryPanel& pupils() const { return panel(patrons::PatronKind::Pupil); }

    // A missing child fails the test but does not end it, and null is returned; callers that use
    // the result at once must name an existing child.
    template <typename T> T* childOf(const QWidget* parent, const char* name) const
    {
        T* w = parent->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    template <typename T> T* child(const char* name) const { return childOf<T>(form.get(), name); }
    // Opens `dialog` with the menu item `action`, runs `inside` while it is shown and closes it with
    // `close`.
    void openAndRun(QWidget* dialog, const char* action, const std::function<void()>& inside,
                    const std::function<void()>& close)
    {
        bool ran = false;
        // Queued before the trigger, because a dialog run modally keeps trigger() from returning
        // until it is closed; the timer then fires in the dialog's own event loop.
        QTimer::singleShot(0, dialog, [&] {
            ran = true;
            inside();
            close();
        });
        child<QAction>(action)->trigger();
        // Without this, a dialog that never ran `inside` would pass with its checks skipped.
        EXPECT_TRUE(ran);
        EXPECT_FALSE(dialog->isVisible());
    }
    QLineEdit* field(const char* name) const { return child<QLineEdit>(name); }
    void type(const char* name, const QString& text) const { field(name)->setText(text); }
    QString cell(int row, int column) const { return form->patronList().cell(row, column); }

    // Event, category, subject and detail of each line of the day's log.
    QList<QStringList> logged() const
    {
        QList<QStringList> out;
        // The file name follows the fixed clock's date. mid(2, 4) skips two fields and keeps the
        // next four: "a,b,c,d,e,f,g" gives c, d, e, f.
        for (const QString& line : tree.readCp932(QStringLiteral("\\WDORVAGYO\\LVLGS41\\20190828.log")))
            out << line.split(QLatin1Char(',')).mid(2, 4);
        return out;
    }
    QStringList runningList() const
    {
        return tree.readCp932(QStringLiteral("\\WDORVAGYO\\KIDOU41\\kidoumenu1.txt"));
    }

    CleanProcessState processState;
    TempTree tree;
    // Members are built in this order and destroyed in reverse, so the clock and the prompter must
    // each stand before the scope object that refers to it.
    platform::ManualClock clock{QDateTime(QDate(2019, 8, 28), QTime(10, 0, 0))};
    platform::ScopedClock scopedClock{clock};
    foundation::ScriptedPrompter user;
    foundation::ScopedPrompter scopedUser{user};
    QList<platform::ProgramStart> started;
    std::function<void(const platform::ProgramStart&)> onStart;
    platform::StartStatus startResult =
        platform::StartStatus::Ok; // what starting a program gives, and its exit status
    int exitStatus = 0;
    QStringList opened;
    std::unique_ptr<patrons::TMainForm> form;
};

} // namespace testsupport
