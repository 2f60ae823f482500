#pragma once
// The class-name editor Pclassname2 of the pupil class update: the lines of KUMI.csv in LBclass,
// a class number and name edited, added or deleted, and the file written back whole (every line
// left unedited keeps its bytes). Unsaved edits stay in the list until the next save or start.
#include "classupdate/text_lines.h"

#include <QFrame>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace classupdate {

class ClassNameEditor : public QFrame
{
    Q_OBJECT
public:
    explicit ClassNameEditor(QWidget* parent = nullptr);

    // The lines of KUMI.csv as they stand (at start and after each save).
    void LoadLines();
    void ShowEditor(); // BsetclassClick

    void BaddClassClick();
    void BcanClassClick();
    void LBclassClick(int row);
    void EclassNumKeyPress(int key);
    void EclassNameKeyPress(int key);
    void BkousinClassClick();
    void BdelSelClassClick();
    void BsaveClassClick();
    void LclosePclassClick();

    int editedLine() const { return m_edited; } // -1 while adding or idle
    const TextLines& lines() const { return m_lines; }

Q_SIGNALS:
    void saved(); // KUMI.csv was written: the class list is built again

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLines();
    void clearEdits();

    TextLines m_lines;
    int m_edited = -1;
    QListWidget* m_list = nullptr;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_save = nullptr;
};

} // namespace classupdate
