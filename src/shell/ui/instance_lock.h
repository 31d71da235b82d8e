#pragma once

#include <vector>

#include <QString>
#include <QStringList>

class QWidget;

namespace kelton {

// Keeps a second instance of the program off a program folder, whose
// settings and game list the last instance to exit would otherwise write
// over the other's. The lock is a kernel file lock (flock), held on two
// files: one in the user's runtime folder named after the program folder's
// canonical path, which holds on a full disk or a read-only program folder
// too, and "Kelt.lock" in the program folder itself, which every instance
// of the folder finds whatever its runtime folder (or without one). Where a
// file cannot be had (no runtime folder, a folder that cannot be written
// and holds no lock file yet) the other alone guards the folder. The kernel
// releases the locks when the process ends, however it ends (a kill,
// exit()); the object releases them, and removes their files, when it goes.
class CInstanceLock {
public:
    CInstanceLock();
    ~CInstanceLock();
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    // Takes the program folder for this process. When another running
    // instance holds it (either lock), the user is told in a message box
    // over owner and false is returned: the program ends, holding nothing.
    // Where no lock can be had at all the folder is not guarded.
    bool Claim(QWidget* owner = nullptr);
    // The program folder is held by this object (by one lock at least).
    bool Held() const;
    // The lock files for the program folder of the moment: the runtime
    // folder's, when there is a runtime folder, then the program folder's.
    static QStringList LockPaths();

private:
    enum class Outcome { Held, HeldElsewhere, NoLock };
    Outcome TryLock(const QString& path);
    void Release();

    struct HeldFile {
        int Fd = -1;
        QString Path;
    };
    std::vector<HeldFile> m_held;
};

} // namespace kelton
