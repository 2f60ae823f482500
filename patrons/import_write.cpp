/*
 * Writes the lines of an import to a patron file, reducing the outcomes of the creating and the
 * replacing writer to one result type. Replacing takes nothing from the old content: the callback
 * overwrites the whole line list. The character check changes no line; it only lets callers add
 * their notice.
 */
#include "patrons/import_write.h"

#include "patrons/patron_file_write.h"
#include "platform/text.h"

namespace patrons {

ImportWriteResult writeImportedPatronFile(const QString& hostPath, const QStringList& lines, ImportWrite how)
{
    const PatronWrite written =
        how == ImportWrite::CreateNew
            ? CreatePatronFile(hostPath, lines)
            : RewritePatronFile(hostPath, PatronLinesFrom::Nothing, [&](QStringList& out) {
                  out = lines;
                  return true;
              });
    if (written == PatronWrite::Written) return ImportWriteResult::Written;
    return written == PatronWrite::Exists ? ImportWriteResult::NameTaken : ImportWriteResult::NotWritten;
}

bool importReplacesCharacters(const QStringList& lines)
{
    for (const QString& line : lines)
        if (!platform::isCp932Encodable(line)) return true;
    return false;
}

QString replacedCharactersLine(const QString& id)
{
    return QStringLiteral("文字置換：%1（保存できない文字を「?」にしました）").arg(id);
}

} // namespace patrons
