#pragma once
// The three memos C:\LV41LENV\memo<N>.txt (code page 932, read and written whole).
#include <QString>

namespace tokei {

inline constexpr int kMemoCount = 3;
QString memoFile(int n);
bool memoExists(int n);
// The memo's text; empty when it has no file.
QString LoadMemo(int n);
// Replaces the memo's file: true when written.
[[nodiscard]] bool SaveMemo(int n, const QString& text);
// Deletes the memo's file when it exists: true when no file is left.
[[nodiscard]] bool EraseMemo(int n);
QString memoCaption(int n);   // "メモ１"; also the dial label's hint
QString memoSavedHint(int n); // "メモ１：保存中"

} // namespace tokei
