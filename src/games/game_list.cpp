/*
 * Computes over the list of installed games: group membership by finding a blank-padded key in
 * each game's group field, the group names of one game, keyword search scores and the ranked list
 * built from them, the group text of a newly added game, and the messages shown when the list
 * cannot be written to the settings file. SearchGames takes its scores from GameSearchScores,
 * which reads group names through GameGroupText. Both failure texts start with the same sentence
 * naming the file and the system's reason.
 */
#include "games/game_list.h"

#include <algorithm>
#include <numeric>

#include <QDir>

#include "data/lotto_items.h"
#include "data/lottor_data.h"
#include "data/numeric_text.h"
#include "data/text_helpers.h"
#include "platform/system_error.h"

namespace kelton {

QString GroupKey(int16_t g)
{
    // The blanks on both sides keep groups apart: for g = 1 the key is " 1 ", which a field " 10
    // 21 " does not contain.
    return QLatin1Char(' ') + QString::number(g) + QLatin1Char(' ');
}

std::vector<int16_t> GamesOfGroup(const CLottoItem& items, int16_t g)
{
    const QString key = GroupKey(g);
    std::vector<int16_t> games;
    // Index order comes from this loop alone, so the result is ascending; a game whose field lacks
    // the key is left out.
    for (int16_t i = 0; i < items.LottoCount(); ++i) {
        if (items.LottoItemGet(i, CLottoItem::kItemGroups).contains(key))
            games.push_back(i);
    }
    return games;
}

QString GameGroupText(const CLottoItem& items, int16_t index)
{
    QString text;
    const QString field = items.LottoItemGet(index, CLottoItem::kItemGroups);
    // SkipEmptyParts drops the padding blanks: the field " 0 3 " gives "0" and "3", and the names
    // of groups 0 and 3 are appended in that order.
    for (const QString& entry : field.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (const std::optional<int16_t> g = NumberTextToInt16(entry))
            text += items.LottoGroupGet(*g);
    }
    return text;
}

std::vector<int32_t> GameSearchScores(const CLottoItem& items, QStringView keyword)
{
    const QString s = TrimBlanks(keyword);
    const int16_t n = items.LottoCount();
    // A negative count is clamped to 0; slot i always holds the score of game i, which SearchGames
    // relies on.
    std::vector<int32_t> scores(static_cast<size_t>(std::max<int16_t>(n, 0)), 0);
    // An empty or all-blank keyword leaves every score at 0, so SearchGames then lists nothing.
    if (s.isEmpty())
        return scores;
    // Characters, not UTF-16 units: a character outside the basic plane is
    // one character of the keyword.
    const QList<uint> characters = s.toUcs4();
    // Worked example: the keyword "ab" (length 2) in the name "abc" scores 2×2 = 4, then 2 for 'a'
    // and 2 for 'b', 8 in all; if the group names also hold "ab", they add 2 + 1 + 1 more.
    const auto length = static_cast<int32_t>(characters.size());

    for (int16_t i = 0; i < n; ++i) {
        const QString name = TrimBlanks(items.LottoItemGet(i, CLottoItem::kItemName));
        // A blank name marks a deleted game, so its slot stays 0.
        if (name.isEmpty())
            continue;
        const QString groups = GameGroupText(items, i);
        int32_t& score = scores[static_cast<size_t>(i)];
        if (name.contains(s, Qt::CaseInsensitive))
            score += 2 * length;
        if (!groups.isEmpty() && groups.contains(s, Qt::CaseInsensitive))
            score += length;
        for (const uint c : characters) {
            // A blank inside the keyword still counts toward length and the whole-keyword tests,
            // but it scores nothing on its own.
            if (c == u' ')
                continue;
            // A one-character string built from the code point, so a character outside the basic
            // plane is matched as its full surrogate pair.
            const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
            if (name.contains(one, Qt::CaseInsensitive))
                score += 2;
            if (!groups.isEmpty() && groups.contains(one, Qt::CaseInsensitive))
                score += 1;
        }
    }
    return scores;
}

std::vector<int16_t> SearchGames(const CLottoItem& items, QStringView keyword)
{
    const std::vector<int32_t> scores = GameSearchScores(items, keyword);
    std::vector<int16_t> order(scores.size());
    // Indexes 0..n-1; stable_sort by descending score keeps equal scores in index order.
    std::iota(order.begin(), order.end(), int16_t(0));
    std::stable_sort(order.begin(), order.end(), [&scores](int16_t a, int16_t b) {
        return scores[static_cast<size_t>(a)] > scores[static_cast<size_t>(b)];
    });
    // Filtering after the sort removes games that scored 0 and those without a name, and leaves
    // the order of the rest as sorted.
    std::erase_if(order, [&](int16_t i) {
        return scores[static_cast<size_t>(i)] <= 0 || items.LottoItemGet(i, CLottoItem::kItemName).isEmpty();
    });
    return order;
}

QString AddedGameGroups(int16_t g)
{
    // For g = 5 this gives "0 5"; the outer blanks are not included here.
    return QStringLiteral("0 ") + QString::number(g);
}

namespace {

// The file the list could not be written to, and why.
QString ListNotWritten(const FileFault& fault)
{
    // The reason goes on a line of its own only when there is one.
    return QStringLiteral("彩票列表未能写入设置文件：") + QDir::toNativeSeparators(fault.File) +
           (fault.Reason.isEmpty() ? QString() : QLatin1Char('\n') + fault.Reason);
}

} // namespace

QString GameListUnwrittenText(const FileFault& fault)
{
    // When WhenWritableAgain gives nothing, the remedy clause and its full-width comma are left
    // out.
    const QString when = WhenWritableAgain(fault.Error);
    return ListNotWritten(fault) + QLatin1Char('\n') +
           (when.isEmpty() ? QString() : when + QStringLiteral("，")) +
           QStringLiteral("退出程序时将再次尝试写入。");
}

QString GameKeptListedText(const QString& name, const FileFault& fault)
{
    const QString when = WhenWritableAgain(fault.Error);
    // The last sentence depends on the remedy: with no remedy the user is told to delete later,
    // otherwise to delete once the remedy holds.
    return QStringLiteral("删除失败!\n") + ListNotWritten(fault) + QStringLiteral("\n[") + name +
           QStringLiteral("]仍在彩票列表中，数据文件没有删除；") +
           (when.isEmpty() ? QStringLiteral("可以稍后再删除。") : when + QStringLiteral("再删除即可。"));
}

} // namespace kelton
