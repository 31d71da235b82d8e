#pragma once

#include <cstdint>
#include <initializer_list>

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
// without a name where the system makes them, so that a stop leaves nothing
// behind), every write straight to the system and checked; Commit syncs it
// once, checks the sync, and only then puts it in place of the old file and
// syncs the folder, so that the new name survives a power cut too: two
// syncs in all. On any failure the temporary file goes and the old file
// stays as it was, byte for byte; writing nothing is a failure as well. A
// file reached through links is written where the links lead, and keeps
// its permissions. The old file's blocks are freed on a thread of its own,
// and the next save waits for that before it begins, so that it finds the
// room the old file took.
//
// Not QSaveFile: Qt 6.4's commit() syncs the content again after the
// checked sync, with an fdatasync whose failure it ignores (a second
// flush of the disk's cache for nothing), and puts a short file in place
// when its last buffered write fails (a full disk), reporting success.
//
//   CheckedSaveFile file(path);
//   if (!file.Open()) ... file.Reason()
//   file.Write(a); file.Write(b);            // false once a write failed
//   const SaveOutcome out = file.Commit();   // out.Ok, out.Written, out.Reason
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
    // The permissions the file is put in place with (0644: plain data),
    // instead of those of the file it replaces, which it keeps otherwise.
    // After Open; false, with the reason, when they cannot be set.
    bool SetMode(unsigned mode);

    bool IsOpen() const { return m_fd >= 0; }
    bool Failed() const { return !m_reason.isEmpty(); }
    int64_t Written() const { return m_written; }
    const QString& Reason() const { return m_reason; }

private:
    void Fail(const QString& reason);
    // Gives the temporary file the target's name; false, with errno set,
    // when the system refuses.
    bool PutInPlace();

    QString m_path;              // as given: the syncs are reported by it
    QByteArray m_target;         // where the links lead
    QByteArray m_temp;           // the temporary file's name; empty while it has none
    int m_fd = -1;               // the temporary file
    int64_t m_replacedSize = -1; // the size of the file replaced; -1: none
    int64_t m_written = 0;
    QString m_reason;
};

// Waits until the files replaced by saves so far are let go and their room
// is free.
void WaitForReplacedFiles();

// Writes bytes as the whole content of a file through CheckedSaveFile.
SaveOutcome SaveWholeFile(const QString& path, QByteArrayView bytes);
// The same with the content in pieces, written one after another as they
// stand (no copy of them joined).
SaveOutcome SaveWholeFile(const QString& path, std::initializer_list<QByteArrayView> pieces);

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
