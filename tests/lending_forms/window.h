/*
 * Builds the lending main form for tests without a visible window, a real clock or real child
 * processes. The constructor swaps the program starter and the shell opener for recorders and
 * fills a temporary tree. A test then adjusts the files if it needs to and calls start(), which
 * creates the form and activates it. From there the helpers find widgets by object name to read or
 * drive them, while count() and countOf() write and read the loan count files.
 */
#pragma once
// The lending window on a small tree: the settings a start reads, two pupils and a staff member,
// five lending records (one overdue, one reserved, one copy of a duplicate group, one allocation
// that is not lent), the statistics record and the loan count files, on a fixed day.
#include "foundation/frame/start_sequence.h"
#include "foundation/layout/window_layout.h"
#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "lending/forms/bulk_return_panel.h"
#include "lending/forms/correction_panel.h"
#include "lending/forms/inspection_tab.h"
#include "lending/forms/loan_tab.h"
#include "lending/forms/main_form.h"
#include "lending/forms/output_panels.h"
#include "lending/forms/patron_tab.h"
#include "lending/forms/reservation_tab.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "programs/lv41tien/profile.h"
#include "tests/lending/fixture.h"
#include "tests/support/process_state.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace lendingforms {

inline const QString kPupil = QStringLiteral("1007170002");  // grade 3 in FY2019
inline const QString kPupil2 = QStringLiteral("1007190005"); // grade 1
inline const QString kStaff = QStringLiteral("2007000001");
// A count file is named by the last six digits of the ID: 1007170002 gives 170002_zan, in the
// folder S17 of the entrance year held in its fifth and sixth digits.
inline const QString kPupilCount = QStringLiteral("\\WDORVAGYO\\KASIKOZIN41\\S17\\170002_zan");
inline const QString kHistoryA = QStringLiteral("\\WDORVAGYO\\KASIKIROKU_A\\kasikirokuA.7");

class LendingWindow : public ::testing::Test
{
protected:
    LendingWindow() : scopedPrompter(prompter)
    {
        foundation::session().profile = lv41tien::Profile();
        // Nothing is launched: the start is recorded and reported as finished with exit code 0.
        // Callers that do not wait may pass no exit code pointer, hence the check.
        platform::setProgramStarter([this](const platform::ProgramStart& s, int* exitCode) {
            starts << s;
            if (exitCode) *exitCode = 0;
            return platform::StartStatus::Ok;
        });
        platform::setShellOpener([this](const QString& target) {
            opened << target;
            return true;
        });

        tree.writeCp932("C:\\LV41LENV\\wtanmatu.txt", {"1,3"});
        tree.writeCp932("\\WDORVAGYO\\LVI\\school41.txt", {"1,007", "2,さくら小学校", "3,6", "4,3", "5,40"});
        tree.writeCp932("\\WDORVAGYO\\LVI\\wsysenv41.txt", {"3,2", "7,1", "9,1"});
        tree.writeCp932("\\WDORVAGYO\\LVI\\logenv41.txt", {"1,1", "31,0,11111111,3"});
        tree.writeCp932("\\WDORVAGYO\\LVI\\SIRYOU.csv", {"1,図書", "2,紙芝居"});
        tree.makeFolder("\\WDORVAGYO\\LVLGS41");
        tree.makeFolder("\\WDORVAGYO\\KIDOU41");
        tree.makeFolder("\\WDORVAGYO\\HAITA41");

        lendingfixture::writePatron(tree, {kPupil, "3", "2", "15", "山田　太郎／ヤマダ　タロウ"});
        lendingfixture::writePatron(tree, {kPupil2, "1", "1", "3", "川上　花子"});
        lendingfixture::writePatron(tree, {kStaff, "", "", "", "鈴木　先生"});
        using lendingfixture::loan;
        // Against the clock's 3 July 2019 this due date, 15 June, has passed. The other three
        // loans fall due on 9, 10 and 15 July.
        records[1] = loan(kPupil.toULongLong(), 1, 20190601, 20190615); // overdue
        records[2] = loan(kPupil.toULongLong(), 1, 20190620, 20190710);
        records[3] = loan(kStaff.toULongLong(), 2, 20190625, 20190709);
        records[3].group = 4;
        records[3].copy = 2;
        records[4] = loan(kPupil2.toULongLong(), 1, 20190701, 20190715);
        records[4].reservationFlag = 1;
        // No loan or due date is set here, which together with flag 2 is what sets the allocation
        // apart from the four loans.
        lending::LendingStateRecord allocated;
        allocated.patronId = kStaff.toULongLong();
        allocated.patronKind = 2;
        allocated.reservationFlag = 2;
        records[5] = allocated;
        lendingfixture::writeStateBlocks(tree, records);

        lending::LendingStatsRecord stats;
        stats.yearLoans = 12;
        // Agrees with records 1 to 4. The allocation in record 5 is not counted.
        stats.itemsLent = 4;
        stats.reservations = 2;
        stats.daily[90] = 12;
        lendingfixture::writeStats(tree, 2019, stats);
        // The count files match the records: two loans for the first pupil, one each for the staff
        // member and the second pupil.
        count(kPupilCount, 2);
        count(QStringLiteral("\\WDORVAGYO\\KASIKOZIN41\\T\\000001_zan"), 1);
        count(QStringLiteral("\\WDORVAGYO\\KASIKOZIN41\\S19\\190005_zan"), 1);
    }
    // Writes an eight-byte record whose first byte is n. The other seven bytes are fixed filler,
    // so n has to fit in one byte.
    void count(const QString& path, int n)
    {
        tree.writeBytes(path, QByteArray::fromHex("0000aabbccddeeff").replace(0, 1, QByteArray(1, char(n))));
    }
    int countOf(const QString& path) const
    {
        return lending::UserLoanCountRecord::decode(tree.readBytes(path).constData()).count;
    }

    // Calling this again builds the new form before the old one is destroyed. FormActivate is
    // called by hand because the form is not shown.
    void start(const QStringList& arguments = {"31"})
    {
        form = std::make_unique<lending::TMainForm>(arguments);
        form->FormActivate();
    }
    // A missing widget is recorded as a failure with its name, and null is still returned, since a
    // fatal assertion cannot be used in a function that returns a value.
    template <typename T> T* control(const char* name) const
    {
        T* c = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString label(const char* name) const { return control<QLabel>(name)->text(); }
    QString cell(const char* grid, int row, int column) const
    {
        QTableView* view = control<QTableView>(grid);
        return view->model()->index(row, column).data().toString();
    }
    int rows(const char* grid) const { return control<QTableView>(grid)->model()->rowCount(); }
    // The shown loan row of a registration number, -1 when not shown.
    int loanRow(int number) const
    {
        // Cell text that is no number converts to 0, so search for positive numbers.
        for (int r = 0; r < rows("SGdata"); ++r)
            if (cell("SGdata", r, lending::ColRegistration).toInt() == number) return r;
        return -1;
    }
    void choose(const char* box, const QString& item)
    {
        QComboBox* c = control<QComboBox>(box);
        const int i = c->findText(item);
        ASSERT_GE(i, 0) << qPrintable(item);
        c->setCurrentIndex(i);
        // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is
        // sent by hand to reach handlers connected to it.
        Q_EMIT c->activated(i);
    }
    QStringList logLines() const
    {
        return tree.readCp932(QStringLiteral("\\WDORVAGYO\\LVLGS41\\20190703.log"));
    }

    testsupport::CleanProcessState clean; // first: reset before and after everything below
    testsupport::TempTree tree;
    platform::ManualClock clock{QDateTime(QDate(2019, 7, 3), QTime(9, 0))};
    platform::ScopedClock scopedClock{clock};
    foundation::ScriptedPrompter prompter;
    foundation::ScopedPrompter scopedPrompter;
    QMap<int, lending::LendingStateRecord> records;
    QList<platform::ProgramStart> starts;
    QStringList opened; // documents opened through the shell
    // Declared last and so destroyed first, while the tree, clock and prompter it may use still
    // exist.
    std::unique_ptr<lending::TMainForm> form;
};

} // namespace lendingforms
