#pragma once

#include <cstdint>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kelton {

// What a save did: whether the new content is in place, how many bytes it
// wrote, and, when it failed, why, in words a message can show.
struct SaveOutcome {
    bool Ok = false;
    int64_t Written = 0;
    QString Reason; // empty when Ok

    explicit operator bool() const { return Ok; }
};

// The reason of a save that had nothing to write.
inline constexpr char16_t kNothingWritten[] = u"没有可写入的内容";

// Writes a user file whole, the one way every file of the program is
// written. The content goes to a temporary file beside the target (one
// without a name where the file system allows it, so that a stop leaves
// nothing behind), every write straight to the system and checked; Commit
// syncs it once, checks it, and only then puts it in place of the old file
// (which keeps its permissions) and syncs the folder once, so that the new
// name survives a power cut too: two syncs in all, as a careful hand makes
// them. On any failure the temporary file goes and the old file stays as it
// was, byte for byte; writing nothing is a failure as well. The blocks of a
// large old file are freed on a thread of its own, and the next save waits
// for that before it begins, so that it finds the room the old file took.
//
// Nothing is ever left in a buffer to be flushed at the end: Qt 6.4's
// QSaveFile::commit() puts a short file in place when its last buffered
// write fails (a full disk), and reports success.
//
class CheckedSaveFile {
public:
    explicit CheckedSaveFile(const QString& path);
    // A write not committed is cancelled.
    ~CheckedSaveFile();
    CheckedSaveFile(const CheckedSaveFile&) = delete;
    CheckedSaveFile& operator=(const CheckedSaveFile&) = delete;

    // Creates the temporary file. False, with the reason, when it cannot.
    bool Open();
    // Appends the bytes. False once any write failed; later writes then do
    // nothing and Commit fails with the first reason.
    bool Write(QByteArrayView bytes);
    // Puts the complete content in place, as described above. Once only.
    SaveOutcome Commit();
    // Drops what was written; the old file stays.
    void Cancel();

    bool IsOpen() const { return m_fd >= 0; }
    bool Failed() const { return !m_reason.isEmpty(); }
    int64_t Written() const { return m_written; }
    const QString& Reason() const { return m_reason; }

private:
    void Fail(const QString& reason);
    void FailWithSystemReason();
    // Gives the unnamed temporary file a name beside the target.
    bool NameTemporary();

    QString m_path;         // the target as given
    QByteArray m_final;     // the file replaced, links followed
    QByteArray m_temporary; // the temporary file's name, once it has one
    int m_fd = -1;
    int64_t m_written = 0;
    QString m_reason;
};

// Waits until the files replaced by saves so far are let go and their room
// is free.
void WaitForReplacedFiles();

// Writes bytes as the whole content of a file through CheckedSaveFile.
SaveOutcome SaveWholeFile(const QString& path, QByteArrayView bytes);

// Syncs an open file's content to disk, so that it survives a power cut.
// False when the system refuses.
bool SyncFile(int fd, const QString& path);
// Syncs a folder's entries to disk (after a file in it was renamed or
// created). False when the system refuses.
bool SyncFolder(const QString& folder);

// Told of every sync that succeeded, in order, with the path of the file
// or folder synced (a new file's content under its final name). Tests
// install one to check what reaches the disk before what.
class IFileSyncWatch {
public:
    virtual ~IFileSyncWatch() = default;
    virtual void Synced(const QString& path) = 0;
};

} // namespace kelton
