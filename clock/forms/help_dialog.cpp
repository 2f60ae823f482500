/*
 * Shows the clock's help beside its settings and edits those settings. FormCreate fills the
 * controls from the run's current settings; a chosen colour or sound then goes back into them at
 * once, and colours also to the face. The two check boxes and the typed paths stay in the controls
 * until shownValues gathers them into one record, which BokClick saves. Help texts work without a
 * handler per item: the event filter looks up the object name of whatever the mouse enters.
 */
#include "clock/forms/help_dialog.h"

#include "foundation/forms/placement.h"

#include "clock/sounds.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/web/web_links.h"
#include "platform/paths.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tokei {

namespace {
// The colours in the dialog's order: frame, dial, transparent, hour, minute, second, centre.
std::array<TColor*, 7> colourFields(ClockColours& c)
{
    // Pointers into c, so the one order serves reading, changing a single colour and filling a
    // whole record; they are valid only while c lives.
    return {&c.frame, &c.dial, &c.transparent, &c.hourHand, &c.minuteHand, &c.secondHand, &c.centre};
}

// The table is built at the first call and kept. A name without an entry gives an empty string,
// which the event filter takes as leaving the shown text alone.
QString hoverText(const QString& name)
{
    static const QHash<QString, QString> texts = [] {
        QHash<QString, QString> t;
        t[QStringLiteral("Phelp")] = QStringLiteral("マウスカーソルを、ヘルプの項目に合わせて下さい。");
        t[QStringLiteral("Lend")] =
            QStringLiteral("文字盤中央の小さな丸にマウスカーソルを合わせると、カーソルの形が指型に変わるので"
                           "、この位置でマウスクリックして下さい。");
        t[QStringLiteral("Lmove")] = QStringLiteral(
            "時計の文字盤にマウスカーソルを合わせ、カーソルの形が十字の時に移動先にドラッグして下さい。");
        const QString dial[12] = {
            QStringLiteral("ストップウオッチを表示します。"),
            QStringLiteral("減算・加算タイマーを表示します。"),
            QStringLiteral("Windowsのアクセサリー付属の「電卓」を起動します。"),
            QStringLiteral("あらかじめ設定した図書館担当者の時間割を表示します。"),
            QStringLiteral("ちょっとしたメモを残すことができます。"),
            QStringLiteral("ちょっとしたメモを残すことができます。"),
            QStringLiteral("ちょっとしたメモを残すことができます。"),
            QStringLiteral("ダイアリーを自動起動するスケジュールを設定します。設定した曜日と時刻に、自動的に"
                           "ダイアリーが起動します。"),
            QStringLiteral("日付や時刻でアラーム１を設定します。"),
            QStringLiteral("日付や時刻でアラーム２を設定します。"),
            QStringLiteral("日付や時刻でアラーム３を設定します。"),
            QStringLiteral("この画面です。"),
        };
        // The hour and the name of an item share one text: Lhour4 and Lname4 both give dial[3],
        // the timetable.
        for (int i = 0; i < 12; ++i) {
            t[QStringLiteral("Lhour%1").arg(i + 1)] = dial[i];
            t[QStringLiteral("Lname%1").arg(i + 1)] = dial[i];
        }
        t[QStringLiteral("CBkidousize")] =
            QStringLiteral("チェックを付けると、最小化状態で起動します。（画面には表示されません。）多端末モ"
                           "ニターとして使用する場合の設定です。");
        t[QStringLiteral("CBtatanmatu")] = QStringLiteral("多端末モニターとして、メイン端末方の制御信号をイン"
                                                          "ターバル受信し、受信したコマンドを実行します。");
        return t;
    }();
    return texts.value(name);
}
} // namespace

THelpDialog::THelpDialog(ClockWindow& window, QWidget* parent) : QDialog(parent), m_window(window)
{
    setObjectName(QStringLiteral("THelpDialog"));
    setWindowTitle(QStringLiteral("ヘルプと設定"));
    resize(676, 540);
    // QColorDialog gives an invalid colour when it is cancelled; this turns it into nullopt, so
    // chooseColour has one thing to test.
    colourChooser = [this](const QColor& initial) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(initial, this);
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    };

    // The help panel.
    auto* help = new QWidget(this);
    help->setObjectName(QStringLiteral("Phelp"));
    auto* hv = new QGridLayout(help);
    hv->addWidget(new QLabel(QStringLiteral("－多機能時計の使い方－"), help), 0, 0, 1, 2);
    // The object name is the key that hoverText looks up, so a label built here needs a name from
    // that table for its text to appear.
    auto item = [&](const char* name, const QString& text) {
        auto* l = new QLabel(text, help);
        l->setObjectName(QLatin1String(name));
        l->installEventFilter(this);
        return l;
    };
    hv->addWidget(item("Lend", QStringLiteral("☆終了方法")), 1, 0, 1, 2);
    hv->addWidget(new QLabel(QStringLiteral("☆文字盤の時刻数字をクリック"), help), 2, 0, 1, 2);
    const QString hours[12] = {QStringLiteral("１時"),   QStringLiteral("２時"),   QStringLiteral("３時"),
                               QStringLiteral("４時"),   QStringLiteral("５時"),   QStringLiteral("６時"),
                               QStringLiteral("７時"),   QStringLiteral("８時"),   QStringLiteral("９時"),
                               QStringLiteral("１０時"), QStringLiteral("１１時"), QStringLiteral("１２時")};
    const QString names[12] = {QStringLiteral("････ストップウオッチ"),
                               QStringLiteral("････タイマー"),
                               QStringLiteral("････電卓"),
                               QStringLiteral("････時間割"),
                               QStringLiteral("････メモ１"),
                               QStringLiteral("････メモ２"),
                               QStringLiteral("････メモ３"),
                               QStringLiteral("････ダイアリー起動設定"),
                               QStringLiteral("････アラーム１"),
                               QStringLiteral("････アラーム２"),
                               QStringLiteral("････アラーム３"),
                               QStringLiteral("････ヘルプと設定")};
    for (int i = 0; i < 12; ++i) {
        // The byte array behind the name lasts until the end of this statement, long enough as
        // item turns it into the object name before returning.
        hv->addWidget(item(QStringLiteral("Lhour%1").arg(i + 1).toLatin1().constData(), hours[i]), 3 + i, 0);
        hv->addWidget(item(QStringLiteral("Lname%1").arg(i + 1).toLatin1().constData(), names[i]), 3 + i, 1);
    }
    hv->addWidget(item("Lmove", QStringLiteral("☆時計の移動")), 15, 0, 1, 2);
    Lsetumei = new QLabel(QStringLiteral("マウスカーソルを、ヘルプの項目に合わせて下さい。"), help);
    Lsetumei->setObjectName(QStringLiteral("Lsetumei"));
    Lsetumei->setWordWrap(true);
    Lsetumei->setMinimumHeight(60);
    foundation::inDesignColour(
        Lsetumei,
        QStringLiteral("color: blue; font-weight: bold; font-size: 13px; background-color: #C0C0C0;"));
    hv->addWidget(Lsetumei, 16, 0, 1, 2);
    BBclose = new QPushButton(QStringLiteral("閉じる"), help);
    BBclose->setObjectName(QStringLiteral("BBclose"));
    hv->addWidget(BBclose, 17, 1);
    // The panel is watched too, so entering it brings the general instruction.
    help->installEventFilter(this);

    // The settings panel.
    auto* settings = new QWidget(this);
    auto* sv = new QVBoxLayout(settings);
    // Rows set close: the settings keep the dialog at its design height in the suite's font.
    sv->setSpacing(4);
    sv->addWidget(new QLabel(QStringLiteral("－多機能時計の設定－"), settings));
    auto* look = new QGroupBox(QStringLiteral("時計の外観"), settings);
    auto* lg = new QGridLayout(look);
    lg->setVerticalSpacing(2);
    const char* colourNames[7][2] = {{"Bcolframe", "Lcolframe"},   {"Bcolmojiban", "Lcolmojiban"},
                                     {"Bcoltoumei", "Lcoltoumei"}, {"Bcolzisin", "Lcolzisin"},
                                     {"Bcolhunsin", "Lcolhunsin"}, {"Bcolbyousin", "Lcolbyousin"},
                                     {"Bcolclose", "Lcolclose"}};
    const QString colourCaptions[7] = {QStringLiteral("フレームの色"), QStringLiteral("文字盤の色"),
                                       QStringLiteral("透明にする色"), QStringLiteral("時針の色"),
                                       QStringLiteral("分針の色"),     QStringLiteral("秒針の色"),
                                       QStringLiteral("盤中央の色")};
    // colourNames, colourCaptions and colourFields must keep the same order, as i joins a button,
    // its sample and the colour it changes.
    for (int i = 0; i < 7; ++i) {
        colourButtons[i] = new QPushButton(colourCaptions[i], look);
        colourButtons[i]->setObjectName(QLatin1String(colourNames[i][0]));
        colourButtons[i]->setAutoDefault(false);
        colourSamples[i] = new QLabel(look);
        colourSamples[i]->setObjectName(QLatin1String(colourNames[i][1]));
        colourSamples[i]->setFixedSize(40, 20);
        colourSamples[i]->setAutoFillBackground(true);
        colourSamples[i]->setProperty(foundation::kChosenColourProperty, true);
        // Four colours fill the first pair of columns and three the second: the second hand, i =
        // 5, has its button at row 1, column 2 and its sample at column 3.
        lg->addWidget(colourButtons[i], i % 4, (i / 4) * 2);
        lg->addWidget(colourSamples[i], i % 4, (i / 4) * 2 + 1);
        // i is captured by value, since the loop variable is gone when the button is clicked.
        connect(colourButtons[i], &QPushButton::clicked, this, [this, i] { chooseColour(i); });
    }
    auto* note = new QLabel(
        QStringLiteral("選択した色によっては、正しく表示できない場合があります。その時は色を変えて下さい。"),
        look);
    note->setWordWrap(true);
    lg->addWidget(note, 4, 0, 1, 4);
    sv->addWidget(look);

    auto* sound = new QGroupBox(QStringLiteral("音の設定"), settings);
    auto* sg = new QGridLayout(sound);
    sg->setVerticalSpacing(2);
    sg->addWidget(new QLabel(QStringLiteral("ファイルダイアログから、音源を選んで下さい。"), sound), 0, 0, 1,
                  3);
    const char* soundNames[SoundCount][3] = {
        {"Bseiji", "Eseiji", "SBseiji"},    {"Bhan", "Ehan", "SBhan"},
        {"Btimer", "Etimer", "SBtimer"},    {"Balarm1", "Ealarm1", "SBalarm1"},
        {"Balarm2", "Ealarm2", "SBalarm2"}, {"Balarm3", "Ealarm3", "SBalarm3"}};
    const QString soundCaptions[SoundCount] = {
        QStringLiteral("正時の時報"),     QStringLiteral("半の時報"),       QStringLiteral("タイマーの音"),
        QStringLiteral("アラーム１の音"), QStringLiteral("アラーム２の音"), QStringLiteral("アラーム３の音")};
    // s follows the sound numbering that indexes settings.current.sounds, so the names and
    // captions above must keep that order.
    for (int s = 0; s < SoundCount; ++s) {
        soundButtons[s] = new QPushButton(soundCaptions[s], sound);
        soundButtons[s]->setObjectName(QLatin1String(soundNames[s][0]));
        soundButtons[s]->setAutoDefault(false);
        pathBoxes[s] = new QLineEdit(sound);
        pathBoxes[s]->setObjectName(QLatin1String(soundNames[s][1]));
        pathBoxes[s]->setMaxLength(kSoundPathMax);
        playButtons[s] = new QToolButton(sound);
        playButtons[s]->setObjectName(QLatin1String(soundNames[s][2]));
        playButtons[s]->setText(QStringLiteral("♪"));
        sg->addWidget(soundButtons[s], 1 + s, 0);
        sg->addWidget(pathBoxes[s], 1 + s, 1);
        sg->addWidget(playButtons[s], 1 + s, 2);
        connect(soundButtons[s], &QPushButton::clicked, this, [this, s] { chooseSound(s); });
        connect(playButtons[s], &QToolButton::clicked, this, [this, s] { playSound(s); });
    }
    sv->addWidget(sound);

    auto* control = new QGroupBox(QStringLiteral("多端末制御："), settings);
    auto* cg = new QGridLayout(control);
    cg->setVerticalSpacing(2);
    CBkidousize = new QCheckBox(QStringLiteral("最小化で起動"), control);
    CBkidousize->setObjectName(QStringLiteral("CBkidousize"));
    CBtatanmatu = new QCheckBox(QStringLiteral("制御を有効にする"), control);
    CBtatanmatu->setObjectName(QStringLiteral("CBtatanmatu"));
    CBkidousize->installEventFilter(this);
    CBtatanmatu->installEventFilter(this);
    cg->addWidget(new QLabel(QStringLiteral("時計の起動状態："), control), 0, 0);
    cg->addWidget(CBkidousize, 0, 1);
    cg->addWidget(new QLabel(QStringLiteral("多端末運用制御："), control), 1, 0);
    cg->addWidget(CBtatanmatu, 1, 1);
    auto* controlNote =
        new QLabel(QStringLiteral("その他の制御では、多端末運用時、メイン端末からサブ端末のメニュー動作を制御"
                                  "するコマンドを受信し、応答するかどうかを設定します。"),
                   control);
    controlNote->setWordWrap(true);
    cg->addWidget(controlNote, 2, 0, 1, 2);
    sv->addWidget(control);

    auto* buttons = new QHBoxLayout;
    Lver = new QLabel(QStringLiteral("バージョン情報"), settings);
    Lver->setObjectName(QStringLiteral("Lver"));
    Lver->setCursor(Qt::PointingHandCursor);
    foundation::inDesignColour(Lver, QStringLiteral("color: blue; text-decoration: underline;"));
    Lver->installEventFilter(this);
    Bok = new QPushButton(QStringLiteral("設定登録"), settings);
    Bok->setObjectName(QStringLiteral("Bok"));
    Bcan = new QPushButton(QStringLiteral("中止"), settings);
    Bcan->setObjectName(QStringLiteral("Bcan"));
    // Without this, Enter in a path box would press one of the dialog's push buttons.
    for (QPushButton* b : {Bok, Bcan, BBclose})
        b->setAutoDefault(false);
    buttons->addWidget(Lver);
    buttons->addStretch();
    buttons->addWidget(Bok);
    buttons->addWidget(Bcan);
    sv->addLayout(buttons);

    auto* main = new QHBoxLayout(this);
    main->addWidget(help, 2);
    main->addWidget(settings, 3);
    connect(Bok, &QPushButton::clicked, this, &THelpDialog::BokClick);
    connect(Bcan, &QPushButton::clicked, this, &THelpDialog::BcanClick);
    // Both buttons close the dialog in the same way; neither takes back a change.
    connect(BBclose, &QPushButton::clicked, this, &THelpDialog::BcanClick);
    // Comes last, as it writes into the samples, path boxes and check boxes made above.
    FormCreate();
}

// Keeps the colour twice: m_samples holds the stored form that shownValues saves, the palette only
// paints it. The Window role shows because the sample fills its own background.
void THelpDialog::setSample(int index, TColor colour)
{
    m_samples[index] = colour;
    QPalette p = colourSamples[index]->palette();
    p.setColor(QPalette::Window, QColor::fromRgb(toRgb(colour)));
    colourSamples[index]->setPalette(p);
}

// Reads settings that the main form has already loaded in its constructor. Setting the controls
// writes nothing back, since only clicks are connected.
void THelpDialog::FormCreate()
{
    ClockSettingsValues& v = m_window.run().settings.current;
    auto fields = colourFields(v.colours);
    for (int i = 0; i < 7; ++i)
        setSample(i, *fields[i]);
    for (int s = 0; s < SoundCount; ++s)
        pathBoxes[s]->setText(v.sounds[s]);
    CBkidousize->setChecked(v.startMinimised);
    CBtatanmatu->setChecked(v.remoteControl);
}

void THelpDialog::chooseColour(int index)
{
    // Opens on the colour last shown for this index, and a cancelled choice changes nothing.
    const std::optional<QColor> chosen = colourChooser(QColor::fromRgb(toRgb(m_samples[index])));
    if (!chosen) return;
    // rgb() carries the alpha in its top byte. The mask removes it, so an opaque 0xFFBFDFFF
    // becomes 0xBFDFFF before the change to the stored order.
    const TColor colour = fromRgb(chosen->rgb() & 0xFFFFFF);
    setSample(index, colour);
    *colourFields(m_window.run().settings.current.colours)[index] = colour;
    // Must follow the write above, as the window reads its colours from the run's settings.
    m_window.applyColours();
}

void THelpDialog::chooseSound(int sound)
{
    const QString start = platform::resolvePath(QStringLiteral("\\LV4\\Waves"));
    const QString chosen = foundation::Prompter::current().chooseOpenFile(soundButtons[sound]->text(), start,
                                                                          QStringLiteral("*.wav"));
    // An empty answer leaves the present sound as it is.
    if (chosen.isEmpty()) return;
    // Brought to its stored form first and cut afterwards, so the length limit applies to the form
    // that is stored, and the box and the settings hold the same text.
    const QString path = cutSoundPath(StoredSoundPath(chosen));
    pathBoxes[sound]->setText(path);
    m_window.run().settings.current.sounds[sound] = path;
}

void THelpDialog::playSound(int sound)
{
    // Plays the path held in the run's settings, where chooseSound puts it, not the text of the
    // box.
    PlaySoundSync(m_window.run().settings.current.sounds[sound]);
}

// Called from BokClick and from the main form's FormCloseQuery, so what the controls show when the
// clock ends is saved even if the save button was never pressed. It reads the controls whether or
// not the dialog is open.
ClockSettingsValues THelpDialog::shownValues(qint16 left, qint16 top) const
{
    ClockSettingsValues v;
    auto fields = colourFields(v.colours);
    for (int i = 0; i < 7; ++i)
        *fields[i] = m_samples[i];
    // A path typed by hand did not pass through chooseSound, so it is cut here.
    for (int s = 0; s < SoundCount; ++s)
        v.sounds[s] = cutSoundPath(pathBoxes[s]->text());
    v.left = left;
    v.top = top;
    v.startMinimised = CBkidousize->isChecked();
    v.remoteControl = CBtatanmatu->isChecked();
    return v;
}

// Both options take effect before the save and stay in effect if it fails; the message appears
// only when the record was written.
void THelpDialog::BokClick()
{
    m_window.setMinimised(CBkidousize->isChecked());
    m_window.setRemoteTimer(CBtatanmatu->isChecked());
    const QPoint pos = m_window.position();
    if (SaveClockSettings(m_window.run().settings, shownValues(qint16(pos.x()), qint16(pos.y()))))
        foundation::Prompter::current().showMessage(QStringLiteral("登録しました。"));
}

// Hides the dialog and undoes nothing: colours and sounds already chosen remain, and the controls
// keep their values for the next opening.
void THelpDialog::BcanClick()
{
    accept();
}

void THelpDialog::LverClick()
{
    foundation::ShowVersionInfo();
}

// Enter events from the items set the help text, and widgets without an entry, such as Lver, leave
// the last text. The event is never swallowed here, so the widgets still behave as usual.
bool THelpDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        const QString text = hoverText(watched->objectName());
        if (!text.isEmpty()) Lsetumei->setText(text);
    }
    if (watched == Lver && event->type() == QEvent::MouseButtonRelease) LverClick();
    return QDialog::eventFilter(watched, event);
}

} // namespace tokei
