/*
 * Parses the server's INI-like text into ServerInfo, writes it back as CR LF text, and screens
 * downloaded pages before they can replace it. FromText clears the fields and walks the lines
 * section by section. It routes each non-empty value by its section name and charges it against
 * either the address budget or the shared budget, at the length ToText would write it.
 * TakeServerPage checks the raw size and decodes the page. It runs FromText only when
 * IsServerInfoText finds a known section, so a refused page leaves info as it was.
 */
#include "data/server_info.h"

#include <limits>

#include <QLocale>

#include "data/app_state.h"
#include "data/text_helpers.h"
#include "platform/gbk.h"

namespace kelton {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Item cap for every list: 32767, the largest int16_t. AppendCapped applies it on top of the
// character caps.
constexpr qsizetype kMaxListCount = std::numeric_limits<int16_t>::max();

template <typename List, typename Item> void AppendCapped(List& list, const Item& item)
{
    if (list.size() < kMaxListCount)
        list.append(item);
}

// A version field read as a decimal number, so that "2.040" matches "2.04".
bool SameVersion(const QString& field)
{
    // Both sides are parsed with the C locale, so '.' is the decimal point whatever the user's
    // locale. A field that does not parse (ok false) never matches.
    bool ok = false;
    const double offered = QLocale::c().toDouble(TrimBlanks(field), &ok);
    return ok && offered == QLocale::c().toDouble(QString::fromLatin1(kVersionText));
}

void AppendLines(QString& out, const QString& section, const QStringList& values)
{
    out += QLatin1Char('[') + section + QLatin1Char(']') + kCrLf;
    for (const QString& value : values)
        out += value + kCrLf;
}

} // namespace

void ServerInfo::FromText(const QString& text)
{
    SysNotify.clear();
    SysNews.clear();
    SysAddress.clear();
    SysField.clear();
    SysEmail.clear();
    SysQQ.clear();
    SysTel.clear();
    SysShowPage.clear();
    SysNewEdition.clear();
    SysNewEditionList.clear(); // an offer only stands while the server repeats it
    SysSendInfo.clear();
    SysOther.clear();

    // What each value adds to the text as written (ToText), against the cap
    // of the addresses or that of the rest.
    qsizetype addresses = 0;
    qsizetype kept = 0;
    // Charges chars only when they still fit. The test is written as chars > cap - used so the sum
    // cannot overflow. Example: with 4090 of 4096 used, a 5-character address plus CR LF is 7 > 6,
    // so it is refused and not charged; a later 3-character one (5) still fits.
    const auto fits = [](qsizetype& used, qsizetype chars, qsizetype cap) {
        if (chars > cap - used)
            return false;
        used += chars;
        return true;
    };
    const auto keep = [&](qsizetype chars) { return fits(kept, chars, kMaxKeptChars); };
    const qsizetype lineEnd = kCrLf.size();

    IniReader reader(SplitLines(text));
    while (reader.Next()) {
        const QString& section = reader.Section();
        const QString& line = reader.Line();
        // Values before the first section line belong to no section.
        if (section.isEmpty())
            continue;

        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Only a "Data=" prefix is stripped. "Data=abc " gives "abc", while "Url=x" is kept whole
        // as "Url=x".
        const QString value = (eq >= 0 && QStringView(line).left(eq) == QLatin1String("Data"))
                                  ? TrimBlanks(QStringView(line).mid(eq + 1))
                                  : TrimBlanks(line);
        if (value.isEmpty())
            continue;

        // This is one value line as AppendLines writes it: the value plus CR LF.
        const qsizetype valueChars = value.size() + lineEnd;
        if (section == QLatin1String("Notify")) {
            // split always returns at least one field, so fields[0] exists even without a tab, and
            // fields past the second are dropped. The charge mirrors ToText's notice line even
            // when the link is empty.
            const QStringList fields = value.split(QLatin1Char('\t'));
            SysNotice notice;
            notice.NotifyText = fields[0];
            if (fields.size() >= 2)
                notice.NotifyLink = fields[1];
            if (keep(notice.NotifyText.size() + 1 + notice.NotifyLink.size() + lineEnd))
                AppendCapped(SysNotify, notice);
        } else if (section == QLatin1String("Address")) {
            // Addresses draw on their own budget, so other sections never use up their room.
            if (fits(addresses, valueChars, kMaxAddressChars))
                AppendCapped(SysAddress, value);
        } else if (QStringList* list = section == QLatin1String("News")       ? &SysNews
                                       : section == QLatin1String("Field")    ? &SysField
                                       : section == QLatin1String("Email")    ? &SysEmail
                                       : section == QLatin1String("QQ")       ? &SysQQ
                                       : section == QLatin1String("Tel")      ? &SysTel
                                       : section == QLatin1String("ShowPage") ? &SysShowPage
                                                                              : nullptr) {
            if (keep(valueChars))
                AppendCapped(*list, value);
        } else if (section == QLatin1String("NewEdition3")) {
            // Only the offer made to this version counts; other lines,
            // malformed ones included, are passed over.
            const QStringList fields = value.split(QLatin1Char('\t'));
            // A line needs at least three tab-separated fields. When several lines match, the last
            // one that fits overwrites the earlier ones.
            if (fields.size() >= 3 && SameVersion(fields[0])) {
                const QString edition = TrimBlanks(fields[1]);
                const QString list = TrimBlanks(fields[2]);
                if (keep(edition.size() + list.size())) {
                    SysNewEdition = edition;
                    SysNewEditionList = list;
                }
            }
        } else if (QString* single = section == QLatin1String("SendInfo")           ? &SysSendInfo
                                     : section == QLatin1String("LottoDataWebPath") ? &SysLottoDataWebPath
                                     : section == QLatin1String("MenuSever")        ? &SysMenuSever
                                     : section == QLatin1String("MenuNew")          ? &SysMenuNew
                                                                                    : nullptr) {
            if (keep(valueChars))
                *single = value;
        } else {
            // Each line of an unknown section becomes its own "[section]" and "Data=" block,
            // charged at the block's full length, so three lines give three blocks.
            const QString other = QLatin1Char('[') + section + QLatin1Char(']') + kCrLf +
                                  QLatin1String("Data=") + value + kCrLf;
            if (keep(other.size()))
                SysOther += other;
        }
    }

    // This runs after parsing and is not charged to either budget, so even an empty text (as
    // OpenSetFile passes for a fresh start) leaves one address.
    if (SysAddress.isEmpty())
        SysAddress.append(QString::fromLatin1(kDefaultSiteAddress));
}

QString ServerInfo::ToText() const
{
    QString out;
    AppendLines(out, QStringLiteral("Address"), SysAddress);
    QStringList notices;
    for (const SysNotice& notice : SysNotify)
        notices.append(notice.NotifyText + QLatin1Char('\t') + notice.NotifyLink);
    AppendLines(out, QStringLiteral("Notify"), notices);
    AppendLines(out, QStringLiteral("News"), SysNews);
    AppendLines(out, QStringLiteral("Field"), SysField);
    AppendLines(out, QStringLiteral("Email"), SysEmail);
    AppendLines(out, QStringLiteral("QQ"), SysQQ);
    AppendLines(out, QStringLiteral("Tel"), SysTel);
    // The offer is always written with this program's version, even when no edition is held. That
    // line reads back with three fields, so FromText restores the empty offer.
    AppendLines(out, QStringLiteral("NewEdition3"),
                {QString::fromLatin1(kVersionText) + QLatin1Char('\t') + SysNewEdition + QLatin1Char('\t') +
                 SysNewEditionList});
    AppendLines(out, QStringLiteral("ShowPage"), SysShowPage);
    if (!SysSendInfo.isEmpty())
        AppendLines(out, QStringLiteral("SendInfo"), {SysSendInfo});
    if (!SysLottoDataWebPath.isEmpty())
        AppendLines(out, QStringLiteral("LottoDataWebPath"), {SysLottoDataWebPath});
    // These are written even when empty. The resulting blank value line is skipped on reading, so
    // FromText then leaves the previous value in place.
    AppendLines(out, QStringLiteral("MenuSever"), {SysMenuSever});
    AppendLines(out, QStringLiteral("MenuNew"), {SysMenuNew});
    out += SysOther + kCrLf;
    return out;
}

ServerPage TakeServerPage(ServerInfo& info, QByteArrayView page)
{
    // The size is checked on the raw bytes before decoding; a page of exactly kMaxServerPageBytes
    // is still taken.
    if (page.size() > kMaxServerPageBytes)
        return ServerPage::TooLarge;
    const QString text = FromText(page);
    if (!IsServerInfoText(text))
        return ServerPage::NotServerInfo;
    info.FromText(text);
    return ServerPage::Taken;
}

QString ServerPageTooLargeText(qsizetype bytes)
{
    // Kilobytes are rounded up: 65537 bytes give (65537 + 1023) / 1024 = 65, shown against a cap
    // of 64.
    return QStringLiteral("服务器信息有 %1 KB，超过了 %2 KB 的上限，没有采用；程序沿用原有的服务器信息。")
        .arg((bytes + 1023) / 1024)
        .arg(kMaxServerPageBytes / 1024);
}

bool IsServerInfoText(QStringView text)
{
    static const QStringList kSections = {QStringLiteral("Address"),
                                          QStringLiteral("Notify"),
                                          QStringLiteral("News"),
                                          QStringLiteral("Field"),
                                          QStringLiteral("Email"),
                                          QStringLiteral("QQ"),
                                          QStringLiteral("Tel"),
                                          QStringLiteral("NewEdition3"),
                                          QStringLiteral("ShowPage"),
                                          QStringLiteral("SendInfo"),
                                          QStringLiteral("LottoDataWebPath"),
                                          QStringLiteral("MenuSever"),
                                          QStringLiteral("MenuNew")};
    for (const QString& line : SplitLines(text)) {
        // One recognised section line anywhere is enough. Names are compared case-sensitively, and
        // sections that FromText would keep in SysOther do not count.
        if (kSections.contains(GetSectionName(line)))
            return true;
    }
    return false;
}

} // namespace kelton
