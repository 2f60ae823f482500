/*
 * Builds two small panels that lie over their parent: one explains the patron barcode, the other
 * names the barcode mode in use. The first starts unhidden and showAtStart() hides it if the user
 * asked for that earlier; the second hides itself when built. Their close controls only hide them,
 * so both can be shown again.
 */
#include "patrons/forms/notice_panels.h"

#include "foundation/forms/placement.h"
#include "foundation/forms/resize_kit.h"
#include "foundation/settings/terminal_settings.h"
#include "patrons/window_files.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <tuple>

namespace patrons {

ExplanationPanel::ExplanationPanel(QWidget* parent) : QWidget(parent)
{
    foundation::place(this, QRect(120, 110, 600, 250), QStringLiteral("Psetumei"));
    foundation::placeAsPanel(this);
    foundation::boxInColour(this, QStringLiteral("#fffbe0"));
    auto* text = new QLabel(
        QStringLiteral(
            "【利用者バーコードについて】\n\n"
            "利用者ＩＤは、利用者区分１桁（1=生徒、2=職員、3=一般）、学校番号３桁、登録年度２桁（西暦下２桁。"
            "職員と一般は 00）、連番４桁の 10 桁で作成されます。\n\n"
            "利用者バーコードの形式指定にかかわらず、このメニューでは標準10桁形式で処理します。"),
        this);
    text->setWordWrap(true);
    text->setGeometry(14, 10, 572, 170);
    CBexpnoagain = foundation::place(new QCheckBox(QStringLiteral("次回から表示しない"), this),
                                     QRect(14, 208, 200, 26), QStringLiteral("CBexpnoagain"));
    auto* close = foundation::button(this, QStringLiteral("閉じる"), QRect(496, 204, 90, 30),
                                     QStringLiteral("Bcloseexp"));
    connect(close, &QPushButton::clicked, this, &ExplanationPanel::BcloseexpClick);
    // clicked comes from the user only, so setChecked() in showAtStart() does not write the mark
    // again.
    connect(CBexpnoagain, &QCheckBox::clicked, this, &ExplanationPanel::CBexpnoagainClick);
}

// Only ever hides. Without the mark the panel and its empty box stay as the constructor left them.
void ExplanationPanel::showAtStart()
{
    if (IsExplanationHidden()) {
        CBexpnoagain->setChecked(true);
        hide();
    }
}

// Closes the panel for now and leaves the mark alone: unless the box was ticked, the next start
// shows the panel again.
void ExplanationPanel::BcloseexpClick()
{
    hide();
}

void ExplanationPanel::CBexpnoagainClick()
{
    // The box keeps its tick when the mark cannot be changed; the next start reads the file.
    std::ignore = SetExplanationHidden(CBexpnoagain->isChecked());
}

BarcodeModePanel::BarcodeModePanel(QWidget* parent) : QWidget(parent)
{
    foundation::place(this, QRect(560, 36, 260, 60), QStringLiteral("Pusbarmode"));
    foundation::placeAsPanel(this);
    foundation::boxInColour(this, QStringLiteral("#e8f0ff"));
    // As wide as the panel allows: the mode is set after the window's scaling took its design.
    Lbarmode = foundation::fixedLabel(this, QString(), QRect(10, 10, 240, 20), QStringLiteral("Lbarmode"));
    auto* lpb = foundation::clickLink(this, QStringLiteral("閉じる"), 200, 36, QStringLiteral("Lpbmode"));
    connect(lpb, &foundation::ClickLabel::clicked, this, &BarcodeModePanel::LpbmodeClick);
    // A child is otherwise shown together with its parent, so the panel hides itself until it is
    // asked for.
    hide();
}

// Changes the text only; whether the panel is visible is left to the caller.
void BarcodeModePanel::showMode(int mode)
{
    Lbarmode->setText(QStringLiteral("現在のバーコードモード：") + foundation::BarcodeModeName(mode));
}

void BarcodeModePanel::LpbmodeClick()
{
    hide();
}

} // namespace patrons
