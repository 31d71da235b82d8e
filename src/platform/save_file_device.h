#pragma once

#include <QByteArray>
#include <QIODevice>

#include "platform/save_file.h"

namespace kelton {

// A CheckedSaveFile as the device a writer of Qt's writes to (the PDF
// writer of a print to a file): the bytes are gathered into pieces of
// 64 KiB, each written through the save file and checked, so that the first
// write that fails is the save's failure, with its reason, and later writes
// are refused. Write-only and sequential; close() writes the last piece
// (a device dropped open writes nothing more). The save file is opened
// before and committed after by its owner:
//
//   CheckedSaveFile file(path);
//   SaveFileDevice device(file);
//   if (file.Open() && device.open(QIODevice::WriteOnly)) { ...write... }
//   device.close();
//   file.Commit();
class SaveFileDevice : public QIODevice {
public:
    explicit SaveFileDevice(CheckedSaveFile& file);
    SaveFileDevice(const SaveFileDevice&) = delete;
    SaveFileDevice& operator=(const SaveFileDevice&) = delete;

    bool isSequential() const override { return true; }
    void close() override;

    // Whether the bytes written so far end with `tail` (a PDF's "%%EOF"),
    // line ends after it aside.
    bool EndsWith(QByteArrayView tail) const;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 len) override;

private:
    bool WritePending();

    CheckedSaveFile& m_file;
    QByteArray m_pending;
    QByteArray m_tail; // the last bytes written, for EndsWith
};

} // namespace kelton
