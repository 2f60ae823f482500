/*
 * Three entry points share one route to disk: a host path is checked for emptiness and links, a
 * TextLines object takes the file's present lines where they matter, setLines puts in the new
 * ones, and the bytes go out. RewritePatronFile and writePatronLines load before setting, since
 * only loaded lines can keep their bytes, and then replace the file. CreatePatronFile loads
 * nothing and asks for a new name instead.
 */
#include "patrons/patron_file_write.h"

#include "platform/files.h"
#include "platform/text_lines.h"

#include <QFileInfo>

namespace patrons {

namespace {

// Sets the file's lines, in code page 932 with CR LF, keeping the bytes of the lines it had.
// False when that loses a character: a line that is written anew holding one that could not be
// read, or a character of a file read in another encoding that code page 932 cannot hold.
bool setLines(platform::TextLines& file, const QStringList& lines)
{
    bool whole = file.setTexts(lines);
    // The conversion stands left of && so that it runs even after setTexts reported a loss; a
    // caller that accepts the loss still saves code page 932.
    whole = file.convertTo(platform::Encoding::Cp932) && whole;
    file.endLastLine();
    return whole;
}

PatronWrite save(const platform::TextLines& file, const QString& hostPath)
{
    return file.save(hostPath) == platform::TextLines::Status::Ok ? PatronWrite::Written
                                                                  : PatronWrite::NotWritten;
}

} // namespace

bool isLinkedPatronPath(const QString& hostPath)
{
    return platform::isSymbolicLink(hostPath) || platform::isSymbolicLink(QFileInfo(hostPath).path());
}

PatronWrite writePatronLines(const QString& hostPath, const QStringList& lines, bool refuseLoss)
{
    if (hostPath.isEmpty()) return PatronWrite::NotWritten;
    if (isLinkedPatronPath(hostPath)) return PatronWrite::Linked;
    platform::TextLines file;
    // After a failed load the object is emptied, so every line is written anew.
    if (file.load(hostPath) != platform::TextLines::Status::Ok) file.clear();
    if (!setLines(file, lines) && refuseLoss) return PatronWrite::NotClean;
    return save(file, hostPath);
}

PatronWrite CreatePatronFile(const QString& hostPath, const QStringList& lines)
{
    if (hostPath.isEmpty()) return PatronWrite::NotWritten;
    if (isLinkedPatronPath(hostPath)) return PatronWrite::Linked;
    platform::TextLines file;
    setLines(file, lines);
    switch (platform::createNewFile(hostPath, file.bytes())) {
    case platform::FileStatus::Ok:
        return PatronWrite::Written;
    case platform::FileStatus::Exists:
        return PatronWrite::Exists;
    default:
        return PatronWrite::NotWritten;
    }
}

PatronWrite RewritePatronFile(const QString& hostPath, PatronLinesFrom from, const PatronLinesChange& change,
                              const PatronLossCheck& acceptLoss, const QByteArray* expected)
{
    if (hostPath.isEmpty()) return PatronWrite::NotRead;
    if (isLinkedPatronPath(hostPath)) return PatronWrite::Linked;
    platform::TextLines file;
    QStringList lines;
    if (from == PatronLinesFrom::File) {
        const auto read = file.load(hostPath);
        if (read == platform::TextLines::Status::Missing) return PatronWrite::NotRead;
        if (read != platform::TextLines::Status::Ok) return PatronWrite::NotWritten;
        // The comparison uses the bytes just loaded, the same ones the lines are taken from, and
        // comes before the change is called.
        if (expected && file.bytes() != *expected) return PatronWrite::Changed;
        lines = file.texts();
    } else if (file.load(hostPath) != platform::TextLines::Status::Ok) {
        // With PatronLinesFrom::Nothing the file is loaded only so that equal lines keep their
        // bytes; the change still starts from an empty list.
        file.clear();
    }
    if (!change(lines)) return PatronWrite::Unchanged;
    // The order matters: acceptLoss is asked only once a loss is found, and an empty acceptLoss
    // counts as refusal. A whole-file write is saved whatever setLines reports.
    if (!setLines(file, lines) && from == PatronLinesFrom::File && !(acceptLoss && acceptLoss()))
        return PatronWrite::NotClean;
    return save(file, hostPath);
}

} // namespace patrons
