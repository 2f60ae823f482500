/*
 * Edits class-name lines in memory and writes them to disk only when the save button is pressed. A
 * click in the list loads one line into the two fields and keeps its row in m_edited; the update
 * button then replaces that row, or appends a line when m_edited is -1. List rows and m_lines
 * share the same indexes, so a change to m_lines is followed by showLines(). Which buttons are
 * enabled tells the user what can be done next, and a successful save ends with saved() so that
 * the owner can reload.
 */
#include "classupdate/forms/class_name_editor.h"

#include "classupdate/class_settings.h"
#include "foundation/forms/placement.h"
#include "foundation/prompter.h"
#include "platform/atoi.h"
#include "platform/commatext.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <tuple>

namespace classupdate {

using foundation::button;
using foundation::ClickLabel;
using foundation::clickLink;
using foundation::edit;
using foundation::fixedLabel;
using foundation::place;
using foundation::topLabel;

namespace {

// Qt reports the main Return key and the keypad's Enter as two different keys; both have to count
// here.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

ClassNameEditor::ClassNameEditor(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Pclassname2"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    topLabel(this, QStringLiteral("クラス名ファイルの内容："), QRect(16, 12, 250, 18), true);
    m_list = place(new QListWidget(this), 16, 34, 250, 330, QStringLiteral("LBclass"));
    // itemClicked comes from the mouse alone, so the setCurrentRow() call inside LBclassClick()
    // does not call it again.
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { LBclassClick(m_list->row(item)); });
    topLabel(this, QStringLiteral("左のリストを選択すると、そのデータを修正する事ができます。"),
             QRect(282, 34, 284, 36), true);
    topLabel(this,
             QStringLiteral(
                 "＜追加＞ボタンをクリックして、組番号とクラス名を入力し、＜更新＞ボタンをクリックすると、"
                 "データが追加されます。"),
             QRect(282, 74, 284, 54), true);
    topLabel(this,
             QStringLiteral(
                 "組番号は、1～20の値を入力して下さい。21以上の値は受け付けません。同じ組番号が複数指定される"
                 "と、下位のデータは無視されます。"),
             QRect(282, 132, 284, 58), true);
    auto* add = button(this, QStringLiteral("追加"), QRect(282, 196, 80, 26), QStringLiteral("BaddClass"));
    connect(add, &QPushButton::clicked, this, &ClassNameEditor::BaddClassClick);

    topLabel(this, QStringLiteral("組番号："), QRect(282, 236, 66, 18), true);
    m_number = edit(this, QStringLiteral("EclassNum"), QRect(350, 232, 60, 24));
    m_number->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhLatinOnly);
    topLabel(this, QStringLiteral("エンター"), QRect(416, 236, 60, 18), true);
    topLabel(this, QStringLiteral("クラス名："), QRect(282, 268, 66, 18), true);
    m_name = edit(this, QStringLiteral("EclassName"), QRect(350, 264, 140, 24));
    topLabel(this, QStringLiteral("エンター"), QRect(496, 268, 60, 18), true);
    // Enter in either field reaches its handler only through eventFilter(), so both fields need
    // the filter installed.
    m_number->installEventFilter(this);
    m_name->installEventFilter(this);

    m_update = button(this, QStringLiteral("更新"), QRect(282, 304, 80, 26), QStringLiteral("BkousinClass"));
    connect(m_update, &QPushButton::clicked, this, &ClassNameEditor::BkousinClassClick);
    m_delete =
        button(this, QStringLiteral("選択を削除"), QRect(370, 304, 100, 26), QStringLiteral("BdelSelClass"));
    connect(m_delete, &QPushButton::clicked, this, &ClassNameEditor::BdelSelClassClick);
    auto* cancel = button(this, QStringLiteral("中止"), QRect(478, 304, 80, 26), QStringLiteral("BcanClass"));
    connect(cancel, &QPushButton::clicked, this, &ClassNameEditor::BcanClassClick);
    m_save = button(this, QStringLiteral("保存してパネルを閉じる"), QRect(16, 378, 200, 26),
                    QStringLiteral("BsaveClass"));
    connect(m_save, &QPushButton::clicked, this, &ClassNameEditor::BsaveClassClick);
    auto* close =
        place(clickLink(this, QStringLiteral("保存せずにパネルを閉じる"), QStringLiteral("LclosePclass")),
              240, 384, 200, 18);
    connect(close, &ClickLabel::clicked, this, &ClassNameEditor::LclosePclassClick);

    // Nothing is selected or changed yet, so there is nothing to delete, update or save. The panel
    // itself waits for ShowEditor().
    m_delete->setEnabled(false);
    m_update->setEnabled(false);
    m_save->setEnabled(false);
    hide();
}

// Replaces whatever the list held, unsaved edits included. m_edited is reset because an old row
// number could point at a different line after the reload.
void ClassNameEditor::LoadLines()
{
    std::ignore = LoadClassNameFile(m_lines); // a missing or unreadable file lists no names
    m_edited = -1;
    showLines();
}

// Rebuilds the whole widget so that row n always shows line n. clear() also drops the current row,
// which is why the delete handler reads currentRow() before it calls this.
void ClassNameEditor::showLines()
{
    m_list->clear();
    m_list->addItems(m_lines.texts());
}

void ClassNameEditor::clearEdits()
{
    m_number->clear();
    m_name->clear();
}

void ClassNameEditor::ShowEditor()
{
    show();
    raise();
}

// Loads the line at row into the fields, so "3,A" gives number 3 and name A. A line with fewer
// than two fields is highlighted but not loaded. The update button keeps its state here; Enter in
// a field turns it on.
void ClassNameEditor::LBclassClick(int row)
{
    if (row < 0 || row >= m_lines.size()) return;
    m_list->setCurrentRow(row);
    const QStringList fields = platform::splitCommaText(m_lines.text(row));
    if (fields.size() < 2) return;
    m_number->setText(fields[0]);
    m_name->setText(fields[1]);
    m_edited = row;
    m_delete->setEnabled(true);
    m_name->setFocus();
}

// With m_edited at -1 the next update appends a line instead of replacing the one selected before.
void ClassNameEditor::BaddClassClick()
{
    m_edited = -1;
    m_update->setEnabled(false);
    clearEdits();
    m_name->setFocus();
}

// Both ends of the range count: 1 and 20 enable the update button and move on to the name, while 0
// and 21 only bring up the message.
void ClassNameEditor::EclassNumKeyPress(int key)
{
    if (!isEnter(key)) return;
    const int number = platform::cAtoi(m_number->text());
    if (number >= 1 && number <= 20) {
        m_update->setEnabled(true);
        m_name->setFocus();
    } else {
        foundation::Prompter::current().showMessage(QStringLiteral("1～20の値を入力して下さい。"));
    }
}

void ClassNameEditor::EclassNameKeyPress(int key)
{
    if (!isEnter(key)) return;
    // The button is enabled first, because a disabled widget cannot take the focus.
    m_update->setEnabled(true);
    m_update->setFocus();
}

// Joins the fields into one line and puts it into m_lines; the file is untouched until the save.
// An empty field stops the update and receives the focus. With five lines, m_edited 2 replaces the
// third, and -1 adds a sixth.
void ClassNameEditor::BkousinClassClick()
{
    foundation::Prompter& p = foundation::Prompter::current();
    if (m_number->text().isEmpty()) {
        p.showMessage(QStringLiteral("組番号が未入力です！"));
        m_number->setFocus();
        return;
    }
    if (m_name->text().isEmpty()) {
        p.showMessage(QStringLiteral("クラス名が未入力です！"));
        m_name->setFocus();
        return;
    }
    const QString line = m_number->text() + QLatin1Char(',') + m_name->text();
    // A row outside the present lines, -1 included, is taken as an addition.
    if (m_edited >= 0 && m_edited < m_lines.size())
        m_lines.replace(m_edited, line);
    else
        m_lines.append(line);
    showLines();
    // Back to idle: the entry is finished, and the lines in memory now differ from the file, so
    // saving becomes possible.
    m_edited = -1;
    clearEdits();
    m_update->setEnabled(false);
    m_delete->setEnabled(false);
    m_save->setEnabled(true);
}

void ClassNameEditor::BdelSelClassClick()
{
    // The row to delete is the list's current row, not m_edited. It has to be read before
    // showLines() clears the list.
    const int row = m_list->currentRow();
    if (row >= 0 && row < m_lines.size()) {
        m_lines.remove(row);
        showLines();
    }
    m_edited = -1;
    clearEdits();
    m_delete->setEnabled(false);
    m_update->setEnabled(false);
    m_save->setEnabled(true);
}

// Drops the entry being typed, not the changes already in the list. The save button therefore
// keeps its state, as earlier updates may still be waiting for it.
void ClassNameEditor::BcanClassClick()
{
    clearEdits();
    m_edited = -1;
    m_delete->setEnabled(false);
    m_update->setEnabled(false);
}

void ClassNameEditor::BsaveClassClick()
{
    foundation::Prompter& p = foundation::Prompter::current();
    if (!SaveClassNameFile(m_lines)) {
        // The edits stay in the list, so that the save can be tried again.
        p.showMessage(QStringLiteral("クラスデータを更新できませんでした！"));
        return;
    }
    p.showMessage(QStringLiteral("クラスデータを更新しました。"));
    m_edited = -1;
    m_save->setEnabled(false);
    hide();
    // Sent last, because the connected slot runs within this call and reloads m_lines through
    // LoadLines().
    Q_EMIT saved();
}

// Only the entry is dropped; m_lines keeps its unsaved edits. The save button stays off until
// another update or deletion turns it on.
void ClassNameEditor::LclosePclassClick()
{
    m_edited = -1;
    clearEdits();
    m_delete->setEnabled(false);
    m_update->setEnabled(false);
    m_save->setEnabled(false);
    hide();
}

// Sends Enter in the two fields to their handlers. Returning true consumes the key, so the line
// edit never sees it; other keys and events take the normal path.
bool ClassNameEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_number || watched == m_name)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (isEnter(key)) {
            watched == m_number ? EclassNumKeyPress(key) : EclassNameKeyPress(key);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace classupdate
