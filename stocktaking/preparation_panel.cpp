/*
 * Runs the panel's preparation of a medium: a survey fills the counts, the range texts narrow
 * them, and the creation writes the header, the block list and the record blocks from them. Every
 * count goes through recount, which also raises the last number kept in the shared
 * ManagementState. BcheckClick has to come first, since it alone sets the registered total and
 * enables creation. BBokClick counts again itself, so its figures do not depend on an earlier
 * BsumClick.
 */
#include "stocktaking/preparation_panel.h"

#include "foundation/prompter.h"
#include "platform/atoi.h"

namespace stocktaking {

namespace {

const QString kNotCreated = QStringLiteral("点検作業ディスクを作成することができませんでした！ err=");

void message(const QString& text)
{
    foundation::Prompter::current().showMessage(text);
}

} // namespace

void PreparationPanel::recount(const NumberRange& range)
{
    const RegisteredCount reg = CountRegisteredItems(range);
    // The last number only rises: after a full survey found 5200, a recount of 1 to 3000 leaves
    // 5200 in place.
    m_state.lastNumber = std::max(m_state.lastNumber, reg.highestNumber);
    m_blocks = reg.blocks;
    m_itemsToCheck = reg.count;
    m_itemsOnLoan = CountItemsOnLoan(range);
}

NumberRange PreparationPanel::rangeOfEdits() const
{
    // An edit that converts to 0 becomes an open end of the range.
    return NumberRange{platform::cAtoi(m_startText), platform::cAtoi(m_endText)};
}

void PreparationPanel::BcheckClick()
{
    // Both ends are 0, so the whole collection is counted, whatever the edits hold.
    recount(NumberRange{});
    m_registeredTotal = m_itemsToCheck;
    m_startText = QStringLiteral("1");
    m_endText = QString::number(m_state.lastNumber);
    m_createEnabled = true;
}

void PreparationPanel::CBhaniClick(bool ticked)
{
    m_rangeOn = ticked;
    if (ticked) return;
    m_startText = QStringLiteral("1");
    m_endText = QString::number(m_state.lastNumber);
    // The counts keep their last values here; BsumClick or BBokClick brings them in line with the
    // reset texts.
    m_sumEnabled = false;
}

void PreparationPanel::setRangeTexts(const QString& start, const QString& end)
{
    m_startText = start;
    m_endText = end;
}

void PreparationPanel::BsumClick()
{
    recount(rangeOfEdits());
}

void PreparationPanel::CBcopyfileClick(bool ticked)
{
    m_copy = ticked;
}

MediumCreation PreparationPanel::BBokClick(const QString& driveBoxText, const Progress& progress)
{
    // Stays off after every outcome, success included, until BcheckClick runs again.
    m_createEnabled = false;
    m_filled = 0;
    const QChar drive = platform::mappedDriveLetter(driveBoxText);
    if (drive.isNull()) {
        message(QStringLiteral("ディスクを確認して再度ドライブを選んで下さい！"));
        return MediumCreation::Stopped;
    }
    m_state.slots.created(drive);
    // The header, the block list and the blocks all follow the range as the edits give it now.
    const NumberRange range = rangeOfEdits();
    recount(range);
    if (m_blocks.isEmpty()) {
        message(QStringLiteral("指定した点検範囲には登録資料がありません！"));
        return MediumCreation::Stopped;
    }
    if (MediumHasFiles(drive) &&
        foundation::Prompter::current().messageBox(
            QStringLiteral("既に点検ファイルがあります。上書きしてよろしいか？"),
            QStringLiteral("上書きの確認"), foundation::Prompter::Icon::None,
            foundation::Prompter::Buttons::YesNo) != foundation::Prompter::Answer::Yes) {
        message(QStringLiteral("作成を中止しました。"));
        return MediumCreation::Stopped;
    }
    HeaderFigures f;
    f.creationDate = m_state.dateText;
    f.schoolNumber = m_state.schoolNumber;
    f.schoolName = m_state.schoolName;
    f.bookFormatText = m_state.bookFormatText;
    f.startText = m_startText;
    f.endText = m_endText;
    f.lastNumber = m_state.lastNumber;
    f.registeredTotal = m_registeredTotal;
    f.itemsToCheck = m_itemsToCheck;
    f.itemsOnLoan = m_itemsOnLoan;
    MediumWrite r = WriteStocktakeHeader(drive, f);
    if (r == MediumWrite::Written) r = WriteStocktakeBlockList(drive, m_blocks);
    if (r != MediumWrite::Written) {
        m_state.lastStatus = int(r);
        message(kNotCreated + QString::number(int(r)));
        return MediumCreation::WriteFailed;
    }
    // Two passes give two steps per block: 3 blocks make a maximum of 8.
    if (progress.start) progress.start(2 * int(m_blocks.size()) + 2);
    const BlocksCreated created = CreateStocktakeBlocks(drive, range, m_blocks, progress.step);
    if (progress.step) progress.step();
    if (const std::optional<CreationFailure>& failure = created.failure) {
        m_state.lastStatus = int(failure->result);
        // The progress ends before the messages appear, and m_filled keeps the 0 set at the start.
        if (progress.finish) progress.finish();
        message(QStringLiteral("点検作業ファイルを作成中にエラーが発生しました。"));
        message(kNotCreated + QString::number(int(failure->result)) + QStringLiteral("（") +
                stocktaking_run::blockFileName(failure->block) + QStringLiteral("）"));
        return MediumCreation::WriteFailed;
    }
    m_filled = created.filled;
    m_state.lastStatus = int(BlockWrite::Written);
    bool copied = true;
    if (m_copy) {
        copied = CopyRunProgram(drive);
        // With the copy ticked, its 1 or 0 replaces the block result in lastStatus. A failed copy
        // leaves out the closing message but still returns Created, as the records are already
        // written.
        m_state.lastStatus = copied ? 1 : 0;
    }
    if (progress.finish) progress.finish();
    if (copied) message(QStringLiteral("点検作業ディスクを作成しました。"));
    return MediumCreation::Created;
}

} // namespace stocktaking
