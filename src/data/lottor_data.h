#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "data/draw_text.h"
#include "data/filter_items.h"
#include "data/lottor_head.h"
#include "data/value_set.h"

namespace kelton {

class CStat;
struct OtherFilterCache;

// The header at the start of a game data file, 137 bytes, little-endian,
// fields packed:
//   0  Magic     25  "QUORVEX-NUMBER-DATA-3.0.0"
//   25 DrawCount  2  number of draw records
//   27 HeadPos    4  1-based position of the definition text
//   31 HeadLen    4  byte length of the definition text (GBK)
//   35 FileTag    2  the number the game was created with
//   37 Reserved 100  kept as read
// The draw records follow from offset 137: issue (32-bit), then positions
// 1..BM (16-bit each). Kelton writes the definition text right after the
// last record; a file made elsewhere may hold it further on, and bytes may
// follow it: readers take what HeadPos, HeadLen and DrawCount name.
struct DataFileHeader {
    static constexpr int kSize = 137;
    static constexpr int kMagicLen = 25;
    static constexpr int kReservedLen = 100;
    static constexpr char kMagic[] = "QUORVEX-NUMBER-DATA-3.0.0";
    // The longest definition text a data file can name: HeadLen counts its
    // bytes in a signed 32-bit field. Kelton writes none longer, and refuses
    // the formulas that would take it past (the file's size bounds what a
    // damaged length can claim).
    static constexpr int32_t kMaxHeadLen = std::numeric_limits<int32_t>::max();

    QByteArray Magic;
    int16_t DrawCount = 0;
    int32_t HeadPos = 0;
    int32_t HeadLen = 0;
    int16_t FileTag = 0;
    std::array<char, kReservedLen> Reserved{};

    // A fresh header: the magic set, everything else zero.
    static DataFileHeader Fresh();
    bool MagicOk() const { return Magic == QByteArray(kMagic, kMagicLen); }

    // True when the draw records lie in front of the definition text: the
    // records of a game whose positions are 1..bm take 4 + 2 * bm bytes
    // each. Records that would run into the text mean a damaged file.
    bool RecordsFit(int16_t bm) const;

    QByteArray ToBytes() const;
    // False when fewer than kSize bytes are given.
    static bool FromBytes(QByteArrayView bytes, DataFileHeader& out);
};

// Why a game data file could not be opened.
enum class OpenFailure : uint8_t {
    None,
    Missing,         // no file at the path (or no view asked for)
    Unreadable,      // the file cannot be read
    Damaged,         // header, records or definition are not those of a game
    StatsNotWritten, // the statistics files could not be built
};

// A file of a game that could not be read or written, and why: as
// SystemErrorText words the system's reason (a full disk, no permission), or
// in the program's words (a file made read-only), with errno where there is
// one (a message's remedy follows it: WhenWritableAgain).
struct FileFault {
    QString File; // full path
    QString Reason;
    int Error = 0;
    // A write of a game's statistics that found too little room on their
    // disk (Error ENOSPC or EDQUOT), whether it saw so before it began or
    // failed on the way: the statistics files it writes (File is then the
    // game's data file, whose statistics they are), the bytes they need
    // beyond what their files took before it, and the bytes free on their
    // disk once it took back what it wrote. 0 for any other fault.
    int16_t StatFiles = 0;
    int64_t Needed = 0;
    int64_t Free = 0;
};

// The file a message names for a fault: its path, or for statistics that
// found too little room, all their files ("…/lottor1000.0 至 lottor1000.7").
QString FaultFileText(const FileFault& fault);
// Why, as a message says it: the reason, and for statistics that found too
// little room, the room they need and the room free
// ("磁盘空间不足：分析数据需要 386 MB，磁盘上可用的只有 299 MB").
QString FaultReasonText(const FileFault& fault);

// One loaded game: its definition, its draw history, the data file that
// stores both, the statistics of its data views, the number-chooser flags
// and the other-filter item lists with their tolerances.
//
// Draws are kept by index 0..NumCount()-1 in the order given (ascending
// issues in practice); positions 1..BcMain hold the main numbers from the
// lowest place up (position 1 = units), BcMain+1..BM the secondary numbers,
// position 0 is always 0. Data operations show no message: they return an
// error flag (true = failure) or a count.
class CLottorData {
public:
    // Statistics records hold the draws and the next issue within 16 bits.
    static constexpr int32_t kMaxDraws = 32766;
    static constexpr int16_t kMaxViews = 8;

    CLottorData();
    // Closes the views. Nothing is written: a change of the definition is
    // written by SaveDefinition when it is made (typed text when the user is
    // done with it, see GameDocument), where a failure can be told.
    ~CLottorData();
    CLottorData(const CLottorData&) = delete;
    CLottorData& operator=(const CLottorData&) = delete;

    CLottorHead HeadData;
    CFilterMatch FilterMatch;
    CFilterHistory FilterHistory;
    CFilterGather FilterGather;

    // Tolerances of a filter run: the total over the views, and the three
    // other filters together.
    int16_t ShrinkAllErrSel = 0;
    int16_t ShrinkAllErrValUbound = 0;
    ValueSet ShrinkAllErrVal;
    int16_t ShrinkOtherErrSel = 0;
    int16_t ShrinkOtherErrValUbound = 0;
    ValueSet ShrinkOtherErrVal;

    // A fresh definition; draws, views and header emptied.
    void Clear();
    // Removes every draw, then UpData; its error flag.
    [[nodiscard]] bool DelAll();

    // Writes a new data file holding the definition sStrData and the draws
    // sDraws (in Add's form; none by default), in one write. A relative path
    // is taken under the program folder; missing folders are made. No
    // statistics file is written: the first OpenData builds them. A game
    // whose statistics record would pass StatLayout::kMaxRecordBytes is
    // refused, as it is by OpenData, and so are draws of which Add keeps none.
    [[nodiscard]] bool CreateData(const QString& sStrData, const QString& sFile, int16_t sFileTag,
                                  const std::vector<Draw>& sDraws = {});

    // Loads a data file and opens its first sRegCount (1..8) views; all views
    // are rebuilt when one is missing, refused, or holds a record count other
    // than draws + 1 (CreatStat). A relative path is taken under the
    // program folder. Any failure leaves the object cleared and the file as
    // it was. Makes no window: the main window makes the analysis windows of
    // the game it loads.
    [[nodiscard]] bool OpenData(int16_t sRegCount, const QString& sFile);
    // Why the last OpenData failed; None after a success.
    OpenFailure OpenFailureReason() const { return m_openFailure; }
    // The file at fault when the last OpenData, UpData (ReStat, DelAll),
    // CreatStat, CreateData or write of the data file failed, and why;
    // empty after a success and after a failure no file caused (a damaged
    // file, a definition refused).
    const FileFault& Fault() const { return m_fault; }
    // Why the statistics cannot take the draws, which count of which view
    // would pass its limit and at which issue: set when Add refused a
    // history for it (the views are worked out first, written nowhere),
    // when OpenData opened a game whose stored draws they cannot take (its
    // views then hold no draw, and the draws can be edited) and when UpData
    // could not build them for it; empty otherwise.
    const QString& StatsRefusal() const { return m_statsRefusal; }

    // Writes the draws and brings every view up to date from UpFrom. Fails
    // when the game is not loaded, the draws cannot be written or a view
    // cannot be built. Draws that cannot be written leave the file and the
    // views as they were, and the history in memory goes back to the one
    // the file holds (DrawsRestored), so that no draw passes for stored
    // that is not.
    //
    // Statistics that cannot be written leave their disk with the room it
    // had, the draws written staying the game's. A build from the first
    // record (a rebuild, a view left empty before) first sees whether the
    // files fit: when they do not, nothing of them is written, the views
    // that still hold the records of the draws stay as they are and the
    // others are left empty, and Fault says how much room the statistics
    // need and how much is free. Once begun, a build that fails removes the
    // file of every view; an append cuts each file back to the length it
    // had before and leaves every view empty. The next build makes the
    // views anew.
    [[nodiscard]] bool UpData();
    // The last UpData could not write the draws and put the stored history
    // back in memory.
    bool DrawsRestored() const { return m_drawsRestored; }
    // Writes the definition as it stands into the data file of a loaded
    // game, the draws the file holds kept as they are; an unchanged
    // definition writes nothing. Error flag; Fault() names the file and
    // why (a full disk, a file made read-only, a file damaged meanwhile,
    // which is not written over, a definition too long to store).
    [[nodiscard]] bool SaveDefinition();
    // Rebuilds every view over all draws, each file made anew in place of
    // the one there. Files that cannot all fit on their disk are not begun:
    // those there stay, and Fault says how much room the statistics need
    // and how much is free. A build that fails removes every file it made.
    [[nodiscard]] bool CreatStat();
    // Clear, then takes the definition text; true (failure) for a refused
    // text.
    [[nodiscard]] bool ImportData(const QString& sStrData);

    // Parses a draw text with a number format and replaces the history with
    // it. 0, with the history unchanged, when no line reads as a draw.
    int16_t AddStrNum(const QString& sFormat, const QString& sStr);
    // Replaces the history: issues sName and per draw the positions 0..BM in
    // reading order (LineToNum's form). Rows with an issue <= 0 or a number
    // out of range are dropped. Returns the count of draws kept. A call whose
    // rows do not fit the game, or that keeps no row, changes nothing and
    // returns 0; only an empty list empties the history. So does a history
    // the open views cannot take (StatsRefusal says why).
    int16_t Add(std::span<const int32_t> sName, std::span<const std::vector<int16_t>> sNum);
    int16_t Add(const std::vector<Draw>& sDraws);

    // The number at position sPos (0..BM) of draw sIssue (an index, not an
    // issue number); -1 out of range.
    int16_t Num(int16_t sPos, int32_t sIssue) const;
    int16_t NumCount() const { return m_numCount; }
    // The issue number of draw sIndex; -1 out of range.
    int32_t NumName(int32_t sIndex) const;
    // The stored positions 0..BM of every draw, one draw after another.
    std::span<const int16_t> NumData() const { return m_num; }
    std::span<const int32_t> NameData() const { return m_numName; }

    // UpFrom = 0, then UpData.
    [[nodiscard]] bool ReStat();

    QString FilePath() const { return m_filePath; }
    int16_t UpFrom() const { return m_upFrom; }
    int16_t ViewCount() const { return m_viewCount; }
    const DataFileHeader& Header() const { return m_header; }
    // The statistics of view v (0..ViewCount()-1); nullptr otherwise.
    CStat* StatView(int16_t v);
    const CStat* StatView(int16_t v) const;

    // Number-chooser grids: SelBc rows 0..BcMain by values 0..BcDataLen,
    // SelMr rows 0..MrMain by values 0..MrDataLen; 0 off, -1 on.
    std::vector<std::vector<int16_t>>& SelBc() { return m_selBc; }
    std::vector<std::vector<int16_t>>& SelMr() { return m_selMr; }

    // The statistics file of view v beside a data file.
    static QString StatPath(const QString& dataFile, int16_t v);
    // A relative path resolved under the program folder; others unchanged.
    static QString FullDataPath(const QString& sFile);
    // The canonical path of an existing data file (FullDataPath, links
    // resolved), by which two names of one game are told to be the same;
    // empty when there is no such file.
    static QString CanonicalDataPath(const QString& sFile);
    // The folder of the games' data files ("Lottor" in the program folder).
    static QString GameFolder();
    // The name of the game whose data file sFile (FullDataPath) is: its
    // header and definition read as a game's. Empty when the file does not
    // read so (missing, unreadable, another kind of file, cut short before
    // its definition).
    static QString DataFileGameName(const QString& sFile);
    // Removes the data file (FullDataPath) of the game named sName and its
    // statistics files; missing files are skipped. Only the game's own
    // files go: a data file that lies outside GameFolder (links resolved),
    // that does not read as a game's data file, or that holds another game
    // is refused and nothing is removed. Without a data file only the
    // statistics files inside GameFolder that read as statistics go. The
    // statistics go first, so that a failure leaves a game that still opens
    // (its statistics are rebuilt). Empty when every file of the game is
    // gone; otherwise why not, naming the file, in the user's words, and for
    // a file that could not be removed the system's reason.
    // oRefused, when given, is set when the files were refused as not the
    // game's own (nothing removed; the entry naming them may still go), and
    // cleared otherwise.
    static QString DeleteDataFiles(const QString& sFile, const QString& sName, bool* oRefused = nullptr);
    // The files DeleteDataFiles removes, found and checked as it does, for a
    // caller that removes them in steps (RemoveFiles): the statistics files
    // there are and the data file (empty when it is gone), or why none of
    // them may go.
    struct GameFiles {
        QStringList Statistics;
        QString Data;
        QString Refusal; // not the game's own: nothing may be removed
    };
    static GameFiles FindGameFiles(const QString& sFile, const QString& sName);
    // Removes the files in order, skipping those that are gone; stops at the
    // first that cannot be removed and says which and why (empty when all
    // are gone).
    static QString RemoveFiles(const QStringList& files);

    // Number chooser (lottor_data_chooser.cpp). Position sPos addresses
    // SelBc row sPos up to BcMain and SelMr row sPos - BcMain above. The
    // getter answers 0 out of range; the setter stores sV, and the toggle
    // flips 0 and -1; both answer true, and out of range they change
    // nothing and answer false. The windows change marks through the game
    // document (data/game_document.h), which announces them.
    int16_t SelectBall(int16_t sPos, int16_t sBall) const;
    bool SelectBall(int16_t sPos, int16_t sBall, int16_t sV);
    bool AutoSelectBall(int16_t sPos, int16_t sBall);

    // Other filters (lottor_data_filter.cpp). sNum holds a candidate's raw
    // numbers by position 1..BcMain, sIndex the target issue index (NumCount
    // for the next issue). FilterOther: true when the candidate passes the
    // match, history-draw and generating/restraining filters within their
    // tolerances. The Vail counts: how many active items of one list the
    // numbers fail, ignoring every switch and tolerance; oStr receives
    // "第n项；" per failing item. 0, oStr unchanged, when they cannot evaluate.
    bool FilterOther(std::span<const int16_t> sNum, int32_t sIndex) const;
    int16_t VailOtherMatch(std::span<const int16_t> sNum, QString& oStr) const;
    int16_t VailOtherHistory(std::span<const int16_t> sNum, int32_t sIndex, QString& oStr) const;
    int16_t VailOtherGather(std::span<const int16_t> sNum, int32_t sIndex, QString& oStr) const;

private:
    bool MatchFilterTest(std::span<const int16_t> sNum) const;
    bool HistoryFilterTest(std::span<const int16_t> sNum, int32_t sIndex) const;
    bool GatherFilterTest(std::span<const int16_t> sNum, int32_t sIndex) const;
    void LoadHistoryViews(int32_t sIndex) const;
    int16_t* ChooserFlag(int16_t sPos, int16_t sBall);
    // Tables the other filters derive from the views, kept between calls.
    OtherFilterCache& OtherCache() const;
    mutable std::shared_ptr<OtherFilterCache> m_otherCache;

private:
    template <class IssueOf, class RowOf> int16_t AddRows(size_t n, IssueOf issueOf, RowOf rowOf);
    // The data file as the draws and the definition make it, and whether
    // the file on disk holds exactly that; none for an unloaded game or a
    // definition too long to store.
    struct DataFileImage {
        DataFileHeader Header;
        QByteArray Head; // the header's bytes; the records follow (m_records)
        QByteArray Text; // the definition text, after the records
        bool Unchanged = false;
    };
    std::optional<DataFileImage> DataFileBytes();
    bool SaveNumData();
    bool SaveNumData(const DataFileImage& image);
    bool SaveHeadStr();
    // Keeps the history the data file holds before the draws in memory
    // first change (replacing: the change does not only add draws after
    // them), so that a write that fails can put it back.
    void KeepStoredHistory(bool replacing);
    // Puts the kept history back in memory, if one was kept.
    void RestoreStoredHistory();
    // Writes the pieces, one after another, as the whole data file.
    bool WriteFile(std::initializer_list<QByteArrayView> pieces) const;
    OpenFailure ReadDataFile(const QString& path);
    void SizeChooser();
    void ResetTolerances();
    int32_t Stride() const { return HeadData.BM + 1; }
    bool BuildViews(int32_t sStart);
    // The bytes the file of a view takes holding `records` records, and
    // those the views' files take now (0 for a missing one).
    int64_t StatFileBytes(int32_t records) const;
    std::array<int64_t, kMaxViews> StatFileSizes() const;
    // The room the views' files need on a disk of blocks of `block` bytes
    // to hold every draw, from their lengths before the build: made anew in
    // place of those (replaced), or grown from them.
    int64_t RoomNeeded(const std::array<int64_t, kMaxViews>& before, bool replaced, int64_t block) const;
    // False, with the fault set (FileFault::Needed), when the disk of the
    // statistics has less room free than they need.
    bool RoomForViews(const std::array<int64_t, kMaxViews>& before, bool replaced);
    // After a build from sStart failed: the file of every view goes (a
    // build from the first record), or is cut back to the records it held
    // before (counts, an append) and the view left empty, so that nothing
    // the build wrote takes room.
    void TakeBackViews(int32_t sStart, const std::array<int32_t, kMaxViews>& counts);
    // Closes views 0..count-1 and removes their files.
    void RemoveViewFiles(int16_t count);
    // A fault for want of room, once the build that met it took back what
    // it wrote, says the room the statistics need and the room free.
    void NoteRoomFault(const std::array<int64_t, kMaxViews>& before, bool replaced);
    // The fault of the first view whose file failed.
    void NoteViewFault();
    // Why the views cannot take the history given from sStart on (worked
    // out, not written); empty when they can, or cannot be read.
    QString CheckViews(std::span<const int32_t> names, std::span<const int16_t> nums, int32_t sStart);
    // The count a view's last build found out of range, in the user's
    // words; empty when none did.
    QString OverflowText(std::span<const int32_t> names) const;
    // After a build the history did not fit: every view made anew without a
    // draw, so that the game goes on and its draws can be edited. False
    // when a view cannot be made.
    bool EmptyViews(QString reason);

    QString m_filePath;
    mutable FileFault m_fault;
    QString m_statsRefusal;
    OpenFailure m_openFailure = OpenFailure::None;
    DataFileHeader m_header = DataFileHeader::Fresh();
    std::vector<int32_t> m_numName;
    std::vector<int16_t> m_num; // (BM + 1) per draw
    int16_t m_numCount = 0;
    // The data file's records of the first m_encoded draws, as they stand
    // in memory (rows of m_encodedStride numbers): DataFileBytes encodes
    // only the draws after them again.
    QByteArray m_records;
    size_t m_encoded = 0;
    size_t m_encodedStride = 0;
    // The definition text last read or written, and its bytes in the file.
    QString m_definitionText;
    QByteArray m_definitionBytes;
    int16_t m_upFrom = 0;
    // The history the data file holds, from the first change of the draws
    // in memory until they are written: the first Count draws of the
    // vectors in use while only draws were added after them (Own false),
    // else a copy.
    struct StoredHistory {
        int16_t Count = 0;
        int16_t UpFrom = 0;
        bool Own = false;
        std::vector<int32_t> Names;
        std::vector<int16_t> Nums;
    };
    std::optional<StoredHistory> m_stored;
    bool m_drawsRestored = false;
    std::array<std::unique_ptr<CStat>, kMaxViews> m_views;
    int16_t m_viewCount = 0;
    std::vector<std::vector<int16_t>> m_selBc;
    std::vector<std::vector<int16_t>> m_selMr;
};

} // namespace kelton
