#pragma once

#include <QString>

class QWidget;

namespace kelton {

// Keeps a second instance of the program off a program folder, whose
// settings and game list the last instance to exit would otherwise write
// over the other's. The lock is a kernel file lock (flock) on a file in the
// user's runtime folder named after the program folder's canonical path, so
// that it holds on a full disk or a read-only program folder too (without a
// runtime folder, on "Kelt.lock" in the program folder). The kernel releases
// it when the process ends, however it ends (a kill, exit()); the object
// releases it, and removes its file, when it goes.
class CInstanceLock {
public:
    CInstanceLock();
    ~CInstanceLock();
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    // Takes the program folder for this process. When another running
    // instance holds it, the user is told in a message box over owner and
    // false is returned: the program ends. Where no lock can be had at all
    // (no file can be opened there) the folder is not guarded.
    bool Claim(QWidget* owner = nullptr);
    // The program folder is held by this object.
    bool Held() const;
    // The lock's file for the program folder of the moment.
    static QString LockPath();

private:
    enum class Outcome { Held, HeldElsewhere, NoLock };
    Outcome TryLock(const QString& path);

    int m_fd = -1;
    QString m_path;
};

} // namespace kelton
