/*
 * Runs two panels over the list of the open folder: one repairs pupils whose grade or update mark
 * lags behind, the other deletes a whole folder. Both reach the window only through the callbacks
 * and the list pointer of their host. For the first, folderOpening must come before a load and
 * folderListed after it, because the load's findings travel in two flags of the shared list that
 * switch the controls on. The second opens and closes with a check box of the window and stays
 * open when its deletion did not run.
 */
#include "patrons/forms/maintenance_panels.h"

#include "foundation/forms/placement.h"
#include "foundation/session.h"
#include "patrons/maintenance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <tuple>

namespace patrons {

// ---------------------------------------------------------------------------------------------
// Pmikousin

NotUpdatedPanel::NotUpdatedPanel(const MaintenanceHost& host, QLabel* marks, QWidget* parent)
    : QWidget(parent), m_host(host), m_marks(marks)
{
    setObjectName(QStringLiteral("Pmikousin"));
    foundation::boxInColour(this, QStringLiteral("#fff4e8"));
    setGeometry(150, 90, 560, 250);
    foundation::wrappedLabel(this, QStringLiteral("＜未更新の生徒について＞"), QRect(10, 8, 300, 18));
    foundation::wrappedLabel(
        this, QStringLiteral("未更新：学年進行されていない生徒です。この生徒は、通常の学年進行が必要です。"),
        QRect(10, 32, 540, 36));
    foundation::wrappedLabel(
        this, QStringLiteral("*未更新：更新処理を済ませたのに、学年が進級前の状態の生徒です。"),
        QRect(10, 72, 540, 36));
    foundation::wrappedLabel(
        this, QStringLiteral("?未更新：更新処理（学年進行）は行われていないが、正しい学年になっています。"),
        QRect(10, 112, 540, 36));
    foundation::wrappedLabel(this, QStringLiteral("学年："), QRect(10, 160, 50, 24));
    CBmikousin1 =
        foundation::place(new QComboBox(this), QRect(60, 160, 60, 24), QStringLiteral("CBmikousin1"));
    Bmikousin1 = foundation::button(this, QStringLiteral("正しい学年に修正"), QRect(130, 156, 170, 30),
                                    QStringLiteral("Bmikousin1"));
    Bmikousin2 = foundation::button(this, QStringLiteral("処理済みにする"), QRect(320, 156, 170, 30),
                                    QStringLiteral("Bmikousin2"));
    // Nothing is listed yet, so there is nothing to repair; folderListed and gradeBehindSaved
    // switch the controls on when there is.
    for (QWidget* w : {static_cast<QWidget*>(CBmikousin1), static_cast<QWidget*>(Bmikousin1),
                       static_cast<QWidget*>(Bmikousin2)})
        w->setEnabled(false);
    LclosePmikousin = foundation::clickLink(this, QStringLiteral("このパネルを閉じる"), 420, 218,
                                            QStringLiteral("LclosePmikousin"));

    // activated is sent only when the user picks an entry, not when code changes the index.
    // Filling the box in folderListed therefore does not enable the repair button.
    connect(CBmikousin1, &QComboBox::activated, this, [this](int) { CBmikousin1Change(); });
    connect(Bmikousin1, &QPushButton::clicked, this, &NotUpdatedPanel::Bmikousin1Click);
    connect(Bmikousin2, &QPushButton::clicked, this, &NotUpdatedPanel::Bmikousin2Click);
    connect(LclosePmikousin, &ClickLabel::clicked, this, &NotUpdatedPanel::LclosePmikousinClick);
    // A QLabel has no clicked signal, so its mouse events are watched through an event filter.
    // Without a label the panel still works, but has to be opened by a call of LmikousinClick.
    if (m_marks) {
        m_marks->setToolTip(QStringLiteral("未更新についての情報を表示します。"));
        m_marks->installEventFilter(this);
    }
    // An explicit hide keeps the panel shut when the parent window is shown, and it is the state
    // that LmikousinClick tests.
    hide();
}

// Clears the list's two flags so that marks of the previous folder do not carry over. Called after
// the load instead of before it, it would wipe out what the load had just found.
void NotUpdatedPanel::folderOpening()
{
    m_host.list->gradeChoiceEnabled = false;
    m_host.list->markDoneEnabled = false;
    for (QWidget* w : {static_cast<QWidget*>(CBmikousin1), static_cast<QWidget*>(Bmikousin1),
                       static_cast<QWidget*>(Bmikousin2)})
        w->setEnabled(false);
}

void NotUpdatedPanel::folderListed()
{
    // The grades are known once the start has read the school settings.
    if (CBmikousin1->count() == 0) {
        // Filled at the first listing and left alone afterwards. If the settings hold no grades
        // the count stays 0, and the next listing tries again.
        CBmikousin1->addItems(foundation::session().school.grades);
        // Adding entries to an empty combo box selects the first one; -1 takes that back, so no
        // grade looks chosen before the user has picked one.
        CBmikousin1->setCurrentIndex(-1);
    }
    CBmikousin1->setEnabled(m_host.list->gradeChoiceEnabled);
    // Off even when the box still shows a grade picked for an earlier folder: the user has to pick
    // again for this one, so an old choice is not applied by accident.
    Bmikousin1->setEnabled(false);
    Bmikousin2->setEnabled(m_host.list->markDoneEnabled);
}

// Sets the flag along with the control, so the shared list and the panel agree. The repair button
// stays as it is, since a grade still has to be picked.
void NotUpdatedPanel::gradeBehindSaved()
{
    m_host.list->gradeChoiceEnabled = true;
    CBmikousin1->setEnabled(true);
}

void NotUpdatedPanel::LmikousinClick()
{
    // isHidden asks whether the panel itself was hidden, whatever the state of its parents, so it
    // pairs with the hide and show calls made here.
    if (isHidden()) {
        show();
        // Other panels share the same area of the parent; raise brings this one to the front.
        raise();
    } else {
        hide();
    }
}

void NotUpdatedPanel::LclosePmikousinClick()
{
    hide();
}

void NotUpdatedPanel::CBmikousin1Change()
{
    Bmikousin1->setEnabled(true);
}

void NotUpdatedPanel::Bmikousin1Click()
{
    // Each row says in the list how it went; the failures are logged.
    std::ignore = RepairPupilGrades(*m_host.list, CBmikousin1->currentText());
    // The run changes the list in place and the grid does not follow by itself. Calling an empty
    // std::function would throw, hence the test.
    if (m_host.refreshGrid) m_host.refreshGrid();
}

// Works on the whole list and needs no grade, which is why this button depends on markDoneEnabled
// alone and not on the choice in CBmikousin1.
void NotUpdatedPanel::Bmikousin2Click()
{
    // Each row says in the list how it went; the failures are logged.
    std::ignore = MarkPupilsUpdated(*m_host.list);
    if (m_host.refreshGrid) m_host.refreshGrid();
}

// Reacts to the release of any mouse button on the label. The event is still passed to the base
// class instead of being swallowed, so the label handles it as usual.
bool NotUpdatedPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_marks && event->type() == QEvent::MouseButtonRelease) LmikousinClick();
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Pdelall

GraduatedYearPanel::GraduatedYearPanel(const MaintenanceHost& host, QWidget* showBox, QLabel* year,
                                       QLabel* folder, QWidget* parent)
    : QWidget(parent), m_host(host), m_showBox(showBox)
{
    setObjectName(QStringLiteral("Pdelall"));
    foundation::boxInColour(this, QStringLiteral("#ffe8e8"));
    setGeometry(150, 110, 520, 200);
    foundation::wrappedLabel(this, QStringLiteral("＜卒業学年の一括削除＞"), QRect(10, 8, 300, 18));
    // A sentence with a value label of the main window in its middle.
    auto sentence = [this](const QString& before, QLabel* value, const QString& after, int y) {
        // Each sentence is a row of its own with a layout, so the texts after the value move along
        // when its length changes.
        auto* row = foundation::place(new QWidget(this), QRect(10, y, 500, 24));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        layout->addWidget(new QLabel(before, row));
        if (value) {
            // The window's own label is moved in, not copied: text the window sets later through
            // its pointer appears in this sentence. The row now owns the label and deletes it with
            // itself.
            value->setParent(row);
            value->setStyleSheet(QStringLiteral("font-weight: bold;"));
            // setParent hides a widget, so the label must be shown again explicitly or the
            // sentence would have a gap.
            value->show();
            layout->addWidget(value);
        }
        layout->addWidget(new QLabel(after, row));
        // Takes up the spare width at the right, so the parts of the sentence stay together at the
        // left.
        layout->addStretch();
    };
    sentence(QStringLiteral("卒業した学年は、"), year, QStringLiteral("年度に入学した生徒と思われます。"),
             36);
    sentence(QStringLiteral("表示している利用者フォルダー"), folder, QStringLiteral("の全利用者と、"), 70);
    foundation::wrappedLabel(this, QStringLiteral("そのマイページ・アカウントを削除します。"),
                             QRect(10, 98, 500, 24));
    Bdelall = foundation::button(this, QStringLiteral("一括削除実行"), QRect(250, 150, 130, 32),
                                 QStringLiteral("Bdelall"));
    Bdelallcan = foundation::button(this, QStringLiteral("中止"), QRect(390, 150, 110, 32),
                                    QStringLiteral("Bdelallcan"));
    connect(Bdelall, &QPushButton::clicked, this, &GraduatedYearPanel::BdelallClick);
    connect(Bdelallcan, &QPushButton::clicked, this, &GraduatedYearPanel::BdelallcanClick);
    // The box arrives as a plain QWidget. If it is not a QCheckBox the cast gives null and the
    // panel is simply not connected to it.
    if (auto* box = qobject_cast<QCheckBox*>(m_showBox))
        connect(box, &QCheckBox::clicked, this, &GraduatedYearPanel::CBdelallClick);
    hide();
}

// Follows the box's mark after the click instead of toggling the panel, so the two cannot drift
// apart through repeated clicks.
void GraduatedYearPanel::CBdelallClick()
{
    auto* box = qobject_cast<QCheckBox*>(m_showBox);
    if (box && box->isChecked()) {
        show();
        raise();
    } else {
        hide();
    }
}

void GraduatedYearPanel::BdelallcanClick()
{
    // setChecked does not send clicked, so CBdelallClick does not run from here and the panel has
    // to be hidden separately.
    if (auto* box = qobject_cast<QCheckBox*>(m_showBox)) box->setChecked(false);
    hide();
}

void GraduatedYearPanel::BdelallClick()
{
    // Read before the run, because the reset callback removes this folder from the choice and
    // clears it. Without a callback the folder is an empty text, the same as nothing chosen.
    const QString folder = m_host.folderChoice ? m_host.folderChoice() : QString();
    // The reset is handed in instead of being called afterwards, so DeleteChosenFolder decides
    // whether and when the window's list is cleared.
    const BulkResult result = DeleteChosenFolder(folder, [this] {
        if (m_host.resetAfterDeletion) m_host.resetAfterDeletion();
    });
    if (result.outcome != BulkOutcome::Ran) return; // no folder chosen or the user said no: the panel stays
    hide();
}

} // namespace patrons
