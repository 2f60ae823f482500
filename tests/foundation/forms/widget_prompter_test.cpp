#include "foundation/forms/widget_prompter.h"

#include "foundation/forms/application.h"
#include "tests/support/process_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using foundation::Prompter;

namespace {

// The shown modal window of type T, once the prompter's own event loop runs.
template <typename T> T* shownModal()
{
    if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<T*>(w); found && found->isVisible()) return found;
    return nullptr;
}

// Runs `look` on the window the prompter opens, from inside its loop; `look` closes it.
template <typename T> void whenShown(const std::function<void(T*)>& look)
{
    QTimer::singleShot(0, qApp, [look] {
        T* w = shownModal<T>();
        ASSERT_NE(w, nullptr);
        look(w);
    });
}

class WidgetPrompterTest : public ::testing::Test
{
protected:
    testsupport::CleanProcessState processState;
    // Taken out again at the end, so that the other tests keep the toolkit's own texts.
    std::unique_ptr<QTranslator> translator{foundation::installToolkitTranslations()};
    foundation::WidgetPrompter prompter{QStringLiteral("利用者管理")};
};

} // namespace

// Every kind of question reads the toolkit's Japanese texts, and the button chosen is the answer.
TEST_F(WidgetPrompterTest, StandardButtonsReadJapaneseAndAnswer)
{
    ASSERT_NE(translator, nullptr) << "qtbase_ja.qm is missing (scripts/install.sh)";
    struct Case
    {
        Prompter::Buttons buttons;
        QStringList texts; // in the box's order
        QMessageBox::StandardButton click;
        Prompter::Answer answer;
    };
    const Case cases[] = {
        {Prompter::Buttons::YesNo, {"はい(&Y)", "いいえ(&N)"}, QMessageBox::No, Prompter::Answer::No},
        {Prompter::Buttons::YesNo, {"はい(&Y)", "いいえ(&N)"}, QMessageBox::Yes, Prompter::Answer::Yes},
        {Prompter::Buttons::OkCancel, {"OK", "キャンセル"}, QMessageBox::Cancel, Prompter::Answer::Cancel},
        {Prompter::Buttons::YesNoCancel,
         {"はい(&Y)", "いいえ(&N)", "キャンセル"},
         QMessageBox::Cancel,
         Prompter::Answer::Cancel},
        {Prompter::Buttons::Ok, {"OK"}, QMessageBox::Ok, Prompter::Answer::Ok},
    };
    for (const Case& c : cases) {
        QStringList texts;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            for (QAbstractButton* b : box->buttons())
                texts << b->text();
            box->button(c.click)->click();
        });
        EXPECT_EQ(prompter.messageBox("更新しますか?", "確認", Prompter::Icon::Question, c.buttons),
                  c.answer);
        texts.sort();
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(texts, expected) << int(c.buttons);
    }

    // The plain message and the file dialog too.
    QStringList texts;
    whenShown<QMessageBox>([&](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            texts << b->text();
        box->accept();
    });
    prompter.showMessage("完了しました。");
    EXPECT_EQ(texts, QStringList{"OK"});
    QString cancel;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
            cancel = buttons->button(QDialogButtonBox::Cancel)->text();
        dialog->reject();
    });
    EXPECT_TRUE(prompter.chooseOpenFile("開く", QDir::tempPath(), "CSVファイル (*.csv)").isEmpty());
    EXPECT_EQ(cancel, "キャンセル");
}

TEST(WidgetPrompterTranslations, AMissingFileChangesNothing)
{
    const QTemporaryDir empty;
    EXPECT_EQ(foundation::installToolkitTranslations(empty.path()), nullptr);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}
