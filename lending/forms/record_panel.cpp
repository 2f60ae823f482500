/*
 * Serves the record panels of more than one tab with a disabled store button, a reading of the
 * widgets into RecordPanelValues, and the turning of a RecordWrite into a message and a yes or no.
 * Nothing is written here: the caller passes the values to the writer and the writer's result back
 * to the report.
 */
#include "lending/forms/record_panel.h"

#include "foundation/forms/placement.h"
#include "foundation/prompter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace lending {

QPushButton* storeButton(QWidget* panel, const QRect& at, const QString& name)
{
    QPushButton* store = foundation::button(panel, QStringLiteral("貸出データの変更を記録する"), at, name);
    store->setToolTip(QStringLiteral("貸出ﾃﾞｰﾀを、上記のﾃﾞｰﾀに更新します。"));
    store->setEnabled(false);
    return store;
}

RecordPanelValues panelValues(const std::array<QComboBox*, 4>& boxes, const std::array<QLineEdit*, 4>& edits)
{
    const auto value = [](const QComboBox* box) {
        // Empty text counts as no choice. Otherwise the index itself is the value, so the order of
        // a box's items decides what is handed on.
        return box->currentText().isEmpty() ? -1 : box->currentIndex();
    };
    RecordPanelValues p;
    p.lending = value(boxes[0]);
    p.reservation = value(boxes[1]);
    p.group = value(boxes[2]);
    p.kind = value(boxes[3]);
    p.patronId = edits[0]->text();
    p.lendingDate = edits[1]->text();
    p.dueDate = edits[2]->text();
    p.lastLendingDate = edits[3]->text();
    return p;
}

bool reportRecordWrite(RecordWrite result)
{
    foundation::Prompter& p = foundation::Prompter::current();
    switch (result) {
    case RecordWrite::Written:
    case RecordWrite::Unchanged:
        return true;
    case RecordWrite::InvalidChoice:
        p.showMessage(QStringLiteral("「データ不正」の項目があるため、記録できません。"));
        return false;
    case RecordWrite::ChangedSince:
        p.showMessage(QStringLiteral("この資料の貸出データは、表示の後に他の端末で変更されました。\n"
                                     "記録せずに、現在のデータを表示します。"));
        return false;
    // A result not named above lands here and is shown by its number.
    default:
        p.showMessage(QStringLiteral("貸出データを記録できませんでした！ ercode=") +
                      QString::number(int(result)));
        return false;
    }
}

} // namespace lending
