#pragma once

// Counts the saves of one file that reached the disk while the counter
// lives: every save syncs the new content once under the file's name
// (CheckedSaveFile), and is told through IFileSyncWatch.
//
//   test::FileSaves saves(game.FilePath());
//   ... typing ...
//   EXPECT_EQ(saves.Count(), 0);

#include <utility>

#include <QString>

#include "platform/save_file.h"
#include "platform/services.h"

namespace kelton::test {

class FileSaves : public IFileSyncWatch {
public:
    explicit FileSaves(QString path) : m_path(std::move(path)) {}
    FileSaves(const FileSaves&) = delete;
    FileSaves& operator=(const FileSaves&) = delete;

    void Synced(const QString& path) override
    {
        if (path == m_path)
            ++m_count;
    }
    int Count() const { return m_count; }

private:
    QString m_path;
    int m_count = 0;
    ScopedService<IFileSyncWatch> m_installed{this};
};

} // namespace kelton::test
