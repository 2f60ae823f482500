// Which views each scan of the lending window refreshes, and in which order: what each part
// announces decides the views, and the run refreshes them in its one order.
#include "tests/holdings/fixture.h"
#include "tests/lending_forms/window.h"

#include <QLineEdit>

#include <functional>

using namespace lending;
using foundation::Prompter;
using lendingforms::LendingWindow;

namespace {

// Records which views a scan of the lending window refreshes, and in what order. The constructor
// adds flags and a reservation to the fixture's tree; create() then builds the window and listens
// to its run, adding "scan" and the name of each stale view to one list as the signals arrive. The
// test puts one window through a table of callers and compares the list after each. As that window
// is shared, a case starts from what the ones before it left behind.
class LendingRefreshes : public LendingWindow
{
protected:
    LendingRefreshes()
    {
        // Flag records for items 1 to 5, and below them a reservation file for item 4, are written
        // before the window exists, so its first scan already finds them.
        QList<holdings::HoldingsFlagRecord> flags;
        for (int n = 1; n <= 5; ++n)
            flags << testfixture::flag(n, 20190401);
        testfixture::writeFlags(tree, flags);
        tree.writeCp932("\\WDORVAGYO\\YOYAKU\\Y000004.txt",
                        {"0,0", "1,1", "4,000004", "5,ごんぎつね", "9,1007170002,3年2組・山田　太郎"});
    }
    // The window before its first activation, with every scan and refresh recorded after the
    // window's own step.
    void create()
    {
        // Built here and not through start(), because the first activation is itself a case and
        // the listeners have to be connected before it.
        form = std::make_unique<TMainForm>(QStringList{"31"});
        LendingRun& run = form->run();
        QObject::connect(&run, &LendingRun::scanned, [this] { seen << QStringLiteral("scan"); });
        // The signal carries one view at a time, so several refreshed views give several entries,
        // in the order in which they were announced.
        QObject::connect(&run, &LendingRun::stale, [this](LendingRun::View view) {
            const std::pair<LendingRun::View, const char*> names[] = {
                {LendingRun::ScannedRows, "scanned rows"},
                {LendingRun::LoanRows, "loan rows"},
                {LendingRun::HeadingTotals, "heading totals"},
                {LendingRun::ReservationCounts, "reservation counts"},
                {LendingRun::PatronGrid, "patron grid"},
                {LendingRun::ReservationLists, "reservation lists"}};
            for (const auto& [shown, name] : names)
                if (shown == view) seen << QString::fromLatin1(name);
        });
    }
    QStringList seen;
};

TEST_F(LendingRefreshes, EachCallerRefreshesItsViewsInTheOneOrder)
{
    create();
    // The order of the cases matters: the first activation fills the grid, the bulk return needs
    // item 1 still listed, and the record panel at the end works on item 2, which is still lent
    // then. An empty list means that neither a scan nor a refresh may happen.
    const struct
    {
        const char* caller;
        std::function<void()> act;
        QStringList views;
    } cases[] = {
        {"first activation",
         [this] { form->FormActivate(); },
         {"scan", "scanned rows", "loan rows", "heading totals", "patron grid", "reservation lists"}},
        {"a later activation", [this] { form->FormActivate(); }, {}},
        {"class display", [this] { form->N22Click(); }, {"scan"}},
        {"per-patron tab", [this] { form->PCkasidasiChange(TMainForm::TSkozin); }, {}},
        {"loan tab", [this] { form->PCkasidasiChange(TMainForm::TSkasidasi); }, {"scan", "patron grid"}},
        {"reserved items shown",
         [this] { form->loanTab()->CByohikiClick(); },
         {"scan", "scanned rows", "loan rows"}},
        {"bulk return",
         [this] {
             form->N9Click();
             form->loanTab()->SGdataClick(loanRow(1));
             prompter.queueAnswer(Prompter::Answer::Yes);
             form->bulkReturnPanel()->BhenokClick();
         },
         {"scan", "scanned rows", "heading totals", "reservation counts", "patron grid"}},
        {"bulk return of nothing",
         [this] {
             // The panel is opened but no row is ticked, so nothing is returned and no rescan is
             // due.
             form->N9Click();
             prompter.queueAnswer(Prompter::Answer::Yes);
             form->bulkReturnPanel()->BhenokClick();
         },
         {}},
        {"reservation tab", [this] { form->PCkasidasiChange(TMainForm::TSyoyaku); }, {}},
        {"reservations checked again",
         [this] { form->reservationTab()->ByoyakuchagainClick(); },
         {"scan", "reservation lists"}},
        {"record panel stored",
         [this] {
             control<QLineEdit>("EtourokuNUM")->setText("2");
             form->reservationTab()->EtourokuNUMKeyPress();
             prompter.queueAnswer(Prompter::Answer::Yes);
             form->reservationTab()->BchkasiOKClick();
         },
         {"scan", "reservation lists"}},
    };
    for (const auto& c : cases) {
        // Cleared before each action so that a case sees its own entries. The whole list is
        // compared, so a missing, extra, repeated or misplaced refresh fails, and the later cases
        // still run.
        seen.clear();
        c.act();
        EXPECT_EQ(seen, c.views) << c.caller;
    }
}

} // namespace
