#pragma once

// Why the system refused a file operation, in the words a message shows
// after the file it names: Chinese, whatever the system's language, and the
// remedy that fits the cause.

#include <QString>

class QFileDevice;

namespace kelton {

// Why a call of the system failed, from the error number it left in errno:
// "磁盘空间不足", "文件系统是只读的", "没有权限", ... An error number the
// program does not know keeps the system's own text, the last resort.
QString SystemErrorText(int err);

// The system's error number behind a failed operation of a Qt file (open,
// write, remove, rename, copy): the one Qt's description ends with, else err,
// errno read right after the call that failed and set to 0 right before it
// (Qt refuses some calls on its own after asking the system, as a save over
// a file that may not be written); 0 where neither says.
int FileErrorNumber(const QFileDevice& file, int err);
// Why it failed: SystemErrorText of that number (Qt's own description is
// English), or, where Qt refused on its own, what it could not do.
QString FileErrorText(const QFileDevice& file, int err);

// The condition a message names for writing again what failed for err:
// "有了空间后" for a full disk or quota, "磁盘可以写入后" for a read-only
// file system, "有了写入权限后" for a file or folder the program may not
// write; empty where nothing but another try can be offered.
QString WhenWritableAgain(int err);

} // namespace kelton
