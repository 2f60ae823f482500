/*
 * Lets the user pick one V3.2 name file, converts it for preview and writes the converted lines as
 * V4 patron files. Choosing a file fills the year and kind from its name, and any edit of either
 * runs convert again, which replaces m_converted and the list on the left. The import button is
 * enabled only after a successful conversion and goes off again after a write. The state is thus
 * the path, the two input fields and m_converted, and Bcanv32Click clears them together.
 */
#include "patrons/forms/imports/v32_import_panel.h"

#include "foundation/forms/placement.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "patrons/forms/imports/import_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <tuple>

namespace patrons {

// The context is held as a function and asked for at each conversion, so a change in the window's
// settings is picked up without rebuilding the panel.
V32ImportPanel::V32ImportPanel(std::function<PatronContext()> context, QWidget* parent)
    : QWidget(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("Pv32inport"));
    setAutoFillBackground(true);
    resize(640, 420);
    foundation::fittedLabel(this, QStringLiteral("DorvaV3.2利用者のインポート"), 12, 8);
    auto* help = foundation::fittedLabel(
        this,
        QStringLiteral(
            "インポートには、DorvaV3.2で登録した名前ファイルが必要です。あらまじめV3.2の名前ファイルを、参"
            "照できる場所にコピーしておいて下さい。V3.2の名前ファイルは、V3.2セットアップドライブの次の"
            "場所にあります。"),
        12, 30);
    help->setWordWrap(true);
    help->setGeometry(12, 30, 610, 36);
    foundation::fittedLabel(this, QStringLiteral("\\DORVAGYO\\貸出\\名前.??"), 24, 70);
    foundation::fittedLabel(this, QStringLiteral("?? は、入学年度西暦末尾2桁／職員は88／一般は89"), 24, 90);

    Bv32nendo = foundation::button(this, QStringLiteral("インポートファイルを指定"), QRect(12, 116, 180, 28),
                                   QStringLiteral("Bv32nendo"));
    Bv32nendo->setToolTip(
        QStringLiteral("クリックするとダイアログが開くので、インポートする利用者ファイルを選択して下さい。"));
    connect(Bv32nendo, &QPushButton::clicked, this, &V32ImportPanel::Bv32nendoClick);
    Ev32filename = foundation::edit(this, QStringLiteral("Ev32filename"), QRect(200, 118, 420, 24));
    Ev32filename->setReadOnly(true);

    foundation::fittedLabel(this, QStringLiteral("ファイルの年度："), 12, 156);
    Ev32nendo = foundation::edit(this, QStringLiteral("Ev32nendo"), QRect(110, 152, 40, 24));
    // textEdited reports typing and not setText, so filling in the year from the file name does
    // not start a conversion of its own. The activated signal of the kind box behaves likewise.
    connect(Ev32nendo, &QLineEdit::textEdited, this, &V32ImportPanel::Ev32nendoChange);
    foundation::fittedLabel(this, QStringLiteral("利用者種別："), 170, 156);
    CBv32us = foundation::place(new QComboBox(this), QRect(250, 152, 130, 24), QStringLiteral("CBv32us"));
    // The index of an entry is cast straight to V32Kind and back, so the order here must stay in
    // step with that enum.
    CBv32us->addItems(
        {QStringLiteral("生徒"), QStringLiteral("職員・年度88"), QStringLiteral("一般・年度89")});
    CBv32us->setCurrentIndex(-1);
    connect(CBv32us, &QComboBox::activated, this, &V32ImportPanel::CBv32usChange);

    LBv32data =
        foundation::place(new QListWidget(this), QRect(12, 184, 360, 190), QStringLiteral("LBv32data"));
    foundation::fittedLabel(this, QStringLiteral("インポート結果DorvaV4利用者ファイル："), 380, 164);
    LBv4filename =
        foundation::place(new QListWidget(this), QRect(380, 184, 248, 190), QStringLiteral("LBv4filename"));

    Bsavev32 = foundation::button(this, QStringLiteral("インポート実行"), QRect(12, 382, 140, 30),
                                  QStringLiteral("Bsavev32"));
    Bsavev32->setToolTip(QStringLiteral("左のリストに表示された利用者データを、V4形式データで登録します。"));
    Bsavev32->setEnabled(false);
    connect(Bsavev32, &QPushButton::clicked, this, &V32ImportPanel::Bsavev32Click);
    Bcanv32 =
        foundation::button(this, QStringLiteral("中止"), QRect(160, 382, 80, 30), QStringLiteral("Bcanv32"));
    connect(Bcanv32, &QPushButton::clicked, this, &V32ImportPanel::Bcanv32Click);
    LclosePv32 = foundation::clickLink(this, QStringLiteral("このパネルを閉じる"), 500, 8,
                                       QStringLiteral("LclosePv32"));
    connect(LclosePv32, &ClickLabel::clicked, this, &V32ImportPanel::LclosePv32Click);
    hide();
}

void V32ImportPanel::LclosePv32Click()
{
    hide();
}

// Also the first step of choosing a new file. The setters used here do not send the signals that
// lead to convert, so clearing the fields converts nothing.
void V32ImportPanel::Bcanv32Click()
{
    m_path.clear();
    m_converted.clear();
    LBv32data->clear();
    LBv4filename->clear();
    CBv32us->setCurrentIndex(-1);
    Ev32filename->clear();
    Ev32nendo->clear();
    Bsavev32->setEnabled(false);
}

void V32ImportPanel::Bv32nendoClick()
{
    // The panel is emptied before the file chooser opens, so cancelling the chooser leaves it
    // empty and not on the previous file.
    Bcanv32Click();
    const QString path = foundation::Prompter::current().chooseOpenFile(
        QStringLiteral("インポートファイルを指定"), QString(), QStringLiteral("名前ファイル (*)"));
    if (path.isEmpty()) return;
    Ev32filename->setText(path);
    // Stored before the year is looked up. If the name gives no year, the user can type one, and
    // Ev32nendoChange then converts this same file.
    m_path = path;
    QString year;
    V32Kind kind = V32Kind::None;
    if (V32YearOfFileName(path, year, kind) != 0) {
        foundation::Prompter::current().showMessage(QStringLiteral("ファイルの年度を取得できませんでした！"));
        Ev32nendo->setFocus();
        return;
    }
    Ev32nendo->setText(year);
    CBv32us->setCurrentIndex(static_cast<int>(kind));
    convert();
}

void V32ImportPanel::CBv32usChange()
{
    convert();
}

void V32ImportPanel::Ev32nendoChange()
{
    convert();
}

void V32ImportPanel::convert()
{
    // Earlier results go first and the button is locked, so a conversion that fails leaves nothing
    // that could be imported.
    m_converted.clear();
    LBv32data->clear();
    Bsavev32->setEnabled(false);
    if (m_path.isEmpty()) return;
    // With nothing selected the index is -1, and that value is passed on as the kind.
    const auto kind = static_cast<V32Kind>(CBv32us->currentIndex());
    if (ConvertV32NameFile(m_path, kind, Ev32nendo->text(), m_context ? m_context() : PatronContext{},
                           m_converted) != V32Conversion::Converted)
        return;
    for (const V32ImportLine& line : m_converted)
        LBv32data->addItem(line.text());
    Bsavev32->setEnabled(true);
}

// Year and kind are read from the controls again, and they agree with m_converted because editing
// either one converts the file anew.
void V32ImportPanel::Bsavev32Click()
{
    const foundation::Prompter::Answer answer = foundation::Prompter::current().messageBox(
        QStringLiteral(
            "指定年度のV3."
            "2利用者データをインポートします。\nインポートを実行すると、既登録のIDは上書きされます。\nよろし"
            "いか？"),
        QStringLiteral("インポート実行の確認"), foundation::Prompter::Icon::None,
        foundation::Prompter::Buttons::YesNo);
    if (answer != foundation::Prompter::Answer::Yes) return;
    QStringList written;
    QStringList results;
    // The list shows each file written and each one refused.
    std::ignore = WriteV32ImportLines(m_converted, static_cast<V32Kind>(CBv32us->currentIndex()),
                                      Ev32nendo->text(), written, &results);
    LBv4filename->clear();
    LBv4filename->addItems(results);
    // One conversion can be written once; a further import needs a new file or a change of kind or
    // year, which enables the button again.
    Bsavev32->setEnabled(false);
}

} // namespace patrons
