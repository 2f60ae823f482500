#include "patrons/forms/entry_panel.h"

#include "foundation/forms/placement.h"

#include "platform/atoi.h"

#include <QComboBox>
#include <QLineEdit>

namespace patrons {

namespace {

const char* panelName(PatronKind kind)
{
    switch (kind) {
    case PatronKind::Staff:
        return "Ptouroku2";
    case PatronKind::General:
        return "Ptouroku3";
    case PatronKind::Pupil:
        break;
    }
    return "Ptouroku1";
}

} // namespace

PatronEntryPanel::PatronEntryPanel(PatronKind kind, const QRect& geometry, QWidget* parent)
    : QWidget(parent), m_kind(kind)
{
    setObjectName(QString::fromLatin1(panelName(kind)));
    setGeometry(geometry);
    setAutoFillBackground(true);
    const QString saveText = QStringLiteral("更新･登録");
    const QRect saveRect(684, 20, 110, 32);
    switch (kind) {
    case PatronKind::Pupil:
        foundation::fittedLabel(this, QStringLiteral("ＩＤ"), 8, 6);
        foundation::fittedLabel(this, QStringLiteral("学年"), 128, 6);
        foundation::fittedLabel(this, QStringLiteral("組"), 178, 6);
        foundation::fittedLabel(this, QStringLiteral("席"), 278, 6);
        foundation::fittedLabel(this, QStringLiteral("氏名（姓と名の間に空白）"), 328, 6);
        m_id = foundation::edit(this, QStringLiteral("Eid"), QRect(8, 24, 112, 24));
        m_grade = foundation::edit(this, QStringLiteral("Enen"), QRect(128, 24, 42, 24));
        m_class = foundation::edit(this, QStringLiteral("Ekumi"), QRect(178, 24, 92, 24));
        m_seat = foundation::edit(this, QStringLiteral("Eseki"), QRect(278, 24, 42, 24));
        m_name = foundation::edit(this, QStringLiteral("Ename"), QRect(328, 24, 220, 24));
        m_pupilChoice =
            foundation::place(new QComboBox(this), QRect(556, 24, 120, 24), QStringLiteral("CBseitoS"));
        m_save = foundation::button(this, saveText, saveRect, QStringLiteral("Badd"));
        break;
    case PatronKind::Staff:
        foundation::fittedLabel(this, QStringLiteral("ＩＤ"), 8, 6);
        foundation::fittedLabel(this, QStringLiteral("所属"), 128, 6);
        foundation::fittedLabel(this, QStringLiteral("氏名（姓と名の間に空白）"), 336, 6);
        m_id = foundation::edit(this, QStringLiteral("Eid2"), QRect(8, 24, 112, 24));
        m_affiliation =
            foundation::place(new QComboBox(this), QRect(128, 24, 200, 24), QStringLiteral("CBkyouka"));
        m_name = foundation::edit(this, QStringLiteral("Ename2"), QRect(336, 24, 220, 24));
        m_save = foundation::button(this, saveText, saveRect, QStringLiteral("Badd2"));
        break;
    case PatronKind::General:
        foundation::fittedLabel(this, QStringLiteral("ＩＤ"), 8, 6);
        foundation::fittedLabel(this, QStringLiteral("氏名（姓と名の間に空白）"), 128, 6);
        foundation::fittedLabel(this, QStringLiteral("郵便番号"), 356, 6);
        foundation::fittedLabel(this, QStringLiteral("住所"), 8, 50);
        foundation::fittedLabel(this, QStringLiteral("連絡先"), 428, 50);
        m_id = foundation::edit(this, QStringLiteral("Eid3"), QRect(8, 24, 112, 24));
        m_name = foundation::edit(this, QStringLiteral("Ename3"), QRect(128, 24, 220, 24));
        m_postcode = foundation::edit(this, QStringLiteral("Eyuubin"), QRect(356, 24, 90, 24));
        m_postcodeButton =
            foundation::button(this, QStringLiteral("変換"), QRect(452, 22, 60, 28), QStringLiteral("Bpost"));
        m_address = foundation::edit(this, QStringLiteral("Eadrs"), QRect(50, 66, 370, 24));
        m_contact = foundation::edit(this, QStringLiteral("Etel"), QRect(480, 66, 190, 24));
        m_save = foundation::button(this, saveText, saveRect, QStringLiteral("Badd3"));
        break;
    }
}

void PatronEntryPanel::showRow(const PatronList& list, int row)
{
    switch (m_kind) {
    case PatronKind::Staff:
        m_id->setText(list.cell(row, ColId));
        m_name->setText(list.cell(row, ColName));
        if (const int p = platform::cAtoi(list.cell(row, ColGrade)); p >= 0 && p < m_affiliation->count())
            m_affiliation->setCurrentIndex(p);
        else
            m_affiliation->setCurrentIndex(-1);
        show();
        break;
    case PatronKind::General:
        m_id->setText(list.cell(row, ColId));
        m_name->setText(list.cell(row, ColName));
        m_address->setText(list.cell(row, ColState));
        m_contact->setText(list.cell(row, ColContact));
        show();
        break;
    case PatronKind::Pupil:
        m_id->setText(list.cell(row, ColId));
        m_name->setText(list.cell(row, ColName));
        m_grade->setText(list.cell(row, ColGrade));
        m_class->setText(list.cell(row, ColClass));
        m_seat->setText(list.cell(row, ColSeat));
        show();
        for (int c = ColFirstHistory; c <= 28; ++c)
            if (!list.cell(row, c).isEmpty()) m_pupilChoice->addItem(list.cell(row, c));
        break;
    }
}

EntryValues PatronEntryPanel::values(const QString& enteredName) const
{
    EntryValues v;
    v.kind = m_kind;
    v.name = m_name->text();
    v.enteredName = enteredName;
    switch (m_kind) {
    case PatronKind::Pupil:
        v.grade = m_grade->text();
        v.classText = m_class->text();
        v.seat = m_seat->text();
        break;
    case PatronKind::Staff:
        v.affiliation = m_affiliation->currentText();
        break;
    case PatronKind::General:
        v.address = m_address->text();
        v.contact = m_contact->text();
        break;
    }
    return v;
}

void PatronEntryPanel::clearAfterUpdate()
{
    for (QLineEdit* e : {m_id, m_grade, m_class, m_seat, m_name, m_postcode, m_address, m_contact})
        if (e) e->clear();
    if (m_affiliation) m_affiliation->setCurrentIndex(-1);
}

void PatronEntryPanel::clearAfterCreate()
{
    for (QLineEdit* e : {m_seat, m_name, m_postcode, m_address, m_contact})
        if (e) e->clear();
}

} // namespace patrons
